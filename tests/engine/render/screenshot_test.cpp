// Screenshots through the GL backend on the offscreen driver: clear colour, sprites, sorting, meshes,
// lines, cameras and render targets, checked at known pixels.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;
using enginetest::Near;

// Builds small scenes from flat colours, so that single pixels at computed world positions are
// enough to judge a picture.
class ScreenshotTest : public enginetest::GLFixture {
protected:
    engine::Camera* MainCamera() {
        engine::Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 5);
        // Half blue reads back as about 128, which is why the background checks below expect {0,
        // 0, 128}.
        cam->backgroundColor = {0, 0, 0.5f, 1};
        return cam;
    }
    /// A one-unit square sprite of a flat colour.
    engine::SpriteRenderer* Square(const std::string& name, Vector3 at, Color color, int order = 0) {
        auto* s = Make(name, at)->AddComponent<engine::SpriteRenderer>();
        // Four texels at 4 pixels per unit make the square one unit wide, so it reaches 0.5 either
        // side of its position. The colour comes from the tint set next.
        s->sprite = engine::Sprite::FromTexture(engine::Texture2D::Create(4, 4), 4);
        s->color = color;
        s->sortingOrder = order;
        return s;
    }
};

TEST_F(ScreenshotTest, ClearColourFillsTheView) {
    MainCamera()->backgroundColor = {1, 0.5f, 0, 1};
    engine::Image image = Draw();
    ASSERT_EQ(image.width, WIDTH);
    // A channel of 0.5 becomes 127.5 of 255, so the comparison is made with Near and not exactly.
    EXPECT_TRUE(Near(image.GetPixel(WIDTH / 2, HEIGHT / 2), {255, 128, 0, 255})) << image.GetPixel(90, 160);
    EXPECT_TRUE(Near(image.GetPixel(0, 0), {255, 128, 0, 255}));
}

TEST_F(ScreenshotTest, SpriteColourAtItsCentreAndBackgroundBeside) {
    engine::Camera* cam = MainCamera();
    Square("Red", {1, 2, 0}, Color::Red());
    engine::Image image = Draw();
    EXPECT_TRUE(Near(At(image, *cam, {1, 2, 0}), {255, 0, 0, 255})) << At(image, *cam, {1, 2, 0});
    // The square ends at x = 1.5, so 1.7 lies just outside it.
    EXPECT_TRUE(Near(At(image, *cam, {1.7f, 2, 0}), {0, 0, 128, 255}));
}

// Red covers x from -0.5 to 0.5 and blue from 0 to 1, so whichever is drawn last owns the strip
// between 0 and 0.5. Red is created first in every case, so it can end on top only through the
// sort keys or distance.
TEST_F(ScreenshotTest, OverlappingSpritesFollowLayerThenOrderThenDistance) {
    engine::SortingLayers::Set({"Back", "Default", "Front"});
    struct Case {
        const char* redLayer;
        int redOrder;
        float redZ;
        const char* blueLayer;
        int blueOrder;
        float blueZ;
        bool redOnTop;
    } cases[] = {
        {"Default", 1, 0, "Default", 0, 0, true},    // order
        {"Default", 0, 0, "Default", 1, 0, false},   // order
        {"Front", 0, 0, "Default", 5, 0, true},      // the layer beats the order
        {"Back", 9, 0, "Default", 0, 0, false},      // the layer beats the order
        {"Default", 0, -1, "Default", 0, 1, true},   // same keys: the nearer draws last
        {"Default", 0, 3, "Default", 0, -2, false},  // however the sprites were enabled
    };
    engine::Camera* cam = MainCamera();
    for (const Case& c : cases) {
        auto* red = Square("Red", {0, 0, c.redZ}, Color::Red());
        red->sortingLayerName = c.redLayer;
        red->sortingOrder = c.redOrder;
        auto* blue = Square("Blue", {0.5f, 0, c.blueZ}, Color::Blue());
        blue->sortingLayerName = c.blueLayer;
        blue->sortingOrder = c.blueOrder;
        engine::Image image = Draw();
        // The overlap is at x = 0.25; each sprite shows alone on its far side.
        Color32 overlap = At(image, *cam, {0.25f, 0, 0});
        EXPECT_TRUE(Near(overlap, c.redOnTop ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255}))
            << c.redLayer << " " << c.redOrder << " vs " << c.blueLayer << " " << c.blueOrder << ": "
            << overlap;
        // Squares from a finished case are switched off, as they would otherwise cover the same
        // spot in the next one.
        red->GetGameObject().SetActive(false);
        blue->GetGameObject().SetActive(false);
    }
    // Clears the layer names, which are set statically and not per scene.
    engine::SortingLayers::Set({});
}

// The cube spans x from -2 to -1 and y from -2.5 to -1.5. Two samples fall inside, one of them
// near the top right corner, and two fall 0.1 beyond the right and bottom edges. The camera is
// orthographic, so sampling at z = 0 hits the same pixels as the front face at z = -0.5.
TEST_F(ScreenshotTest, UnlitCubeLandsWhereTheCameraPutsIt) {
    engine::Camera* cam = MainCamera();
    auto* cube = Make("Cube", {-1.5f, -2, 0})->AddComponent<engine::MeshRenderer>();
    cube->mesh = engine::Mesh::Primitive(engine::PrimitiveType::CUBE);
    cube->material.color = Color::Green();
    // Without lighting the material colour reaches the screen unchanged, so pure green can be
    // expected.
    cube->material.lit = false;
    engine::Image image = Draw();
    EXPECT_TRUE(Near(At(image, *cam, {-1.5f, -2, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(image, *cam, {-1.1f, -1.6f, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(image, *cam, {-0.9f, -2, 0}), {0, 0, 128, 255}));
    EXPECT_TRUE(Near(At(image, *cam, {-1.5f, -2.6f, 0}), {0, 0, 128, 255}));
}

// Tells three outcomes apart: a culled face would show the blue background, a face lit by its raw
// normal would get ambient light alone, 0.5 * 0.2 = 0.1 or about 26, and a face lit on the visible
// side gives 153.
TEST_F(ScreenshotTest, OpenFaceSeenFromBehindIsDrawnAndLitOnTheVisibleSide) {
    engine::Camera* cam = MainCamera();
    auto* light = Make("Sun")->AddComponent<engine::Light>();
    // The light shines along +z, the way the camera looks, so it strikes the side the viewer sees.
    light->GetTransform().SetRotation(engine::Quaternion::LookRotation(Vector3::Forward()));
    engine::Light::ambient = {0.2f, 0.2f, 0.2f, 1};
    // A quad turned away from the camera: its normal points along +z, away from the viewer.
    auto* quad = Make("Back", {0, 0, 0})->AddComponent<engine::MeshRenderer>();
    quad->mesh = engine::Mesh::Primitive(engine::PrimitiveType::QUAD);
    quad->GetTransform().SetEulerAngles({0, 180, 0});
    quad->material.color = {0.5f, 0.5f, 0.5f, 1};
    engine::Image image = Draw();
    // Lit from the viewer's side: 0.5 * (0.2 ambient + 1 light) = 0.6.
    EXPECT_TRUE(Near(At(image, *cam, {0, 0, 0}), {153, 153, 153, 255}, 4)) << At(image, *cam, {0, 0, 0});
    // Ambient is a static value shared by all lights, so it is set again here for later tests.
    engine::Light::ambient = {0.35f, 0.35f, 0.4f, 1};
}

TEST_F(ScreenshotTest, LineIsAsWideAsAskedAndFollowsItsPoints) {
    engine::Camera* cam = MainCamera();
    auto* line = Make("Line", {0, 1, 0})->AddComponent<engine::LineRenderer>();
    // Local points are needed here; taken as world points, the line would sit one unit lower and
    // miss the samples.
    line->useWorldSpace = false;
    line->positions = {{-2, 0, 0}, {0, 0, 0}, {0, -3, 0}};
    line->width = 0.4f;
    // Both end colours are set alike, so no gradient runs along the line.
    line->color = line->endColor = Color::Green();
    engine::Image image = Draw();
    for (Vector3 on : {Vector3{-1, 1, 0}, Vector3{-1, 1.15f, 0}, Vector3{0, -1, 0}, Vector3{0.15f, -1, 0}})
        EXPECT_TRUE(Near(At(image, *cam, on), {0, 255, 0, 255})) << on.x << "," << on.y;
    // The last point lies a full unit from the nearer stroke and shows that the corner is not
    // filled in.
    for (Vector3 off : {Vector3{-1, 1.3f, 0}, Vector3{0.3f, -1, 0}, Vector3{-1, -1, 0}})
        EXPECT_TRUE(Near(At(image, *cam, off), {0, 0, 128, 255})) << off.x << "," << off.y;
}

// The back camera draws over the whole screen first, then the overlay draws in the right half.
// Their masks split the scene by layer 3, so the red square comes from the back camera and the
// green one from the overlay.
TEST_F(ScreenshotTest, CamerasDrawByDepthIntoTheirRectsWithTheirMasks) {
    engine::Camera* back = MainCamera();
    auto* front = MakeCamera("Overlay", {0, 0, -10}, 5);
    front->depth = 1;
    front->rect = {0.5f, 0, 0.5f, 1};
    // A colour clear here would wipe the red square, which also lies in the right half.
    front->clearFlags = engine::CameraClear::DEPTH_ONLY;
    front->cullingMask = ~(1u << 3);
    auto* hidden = Square("Hidden", {3, 0, 0}, Color::Red());
    hidden->GetGameObject().SetLayer(3);
    back->depth = 0;
    back->cullingMask = 1u << 3;  // the back camera sees only layer 3, at x = 3 (its right edge)
    Square("Seen", {0, 0, 0}, Color::Green());
    engine::Image image = Draw();
    // The overlay keeps the back camera's picture (depth-only clear) and adds the green square in its half.
    Vector3 greenScreen = front->WorldToScreenPoint({0, 0, 0});
    EXPECT_TRUE(Near(image.GetPixel(int(greenScreen.x), int(greenScreen.y)), {0, 255, 0, 255}));
    // The red square starts at x = 2.5, so 2.6 is just inside its left edge.
    Vector3 redScreen = back->WorldToScreenPoint({2.6f, 0, 0});
    EXPECT_TRUE(Near(image.GetPixel(int(redScreen.x), int(redScreen.y)), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(image.GetPixel(10, 10), {0, 0, 128, 255}));  // the back camera's clear in the left half
    EXPECT_EQ(renderer->Stats().cameras, 2);
}

// Half height 1 over 32 rows gives 16 pixels per unit, so the red square fills x from 24 to 40 and
// y from 8 to 24. Pixel (32, 16) is its middle and (2, 2) is background.
TEST_F(ScreenshotTest, RenderTargetReadsBackAndCapturesEncode) {
    engine::Camera* cam = MakeCamera("Capture", {0, 0, -10}, 1);
    cam->backgroundColor = {1, 1, 0, 1};
    cam->targetTexture = engine::RenderTexture::Create(64, 32);
    Square("Red", {0, 0, 0}, Color::Red());
    renderer->Render();
    engine::Image pixels;
    ASSERT_TRUE(renderer->ReadPixels(cam->targetTexture.get(), pixels));
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 32);
    EXPECT_TRUE(Near(pixels.GetPixel(32, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(pixels.GetPixel(2, 2), {255, 255, 0, 255}));

    // The capture has its own size with the same 2:1 shape: at 10 pixels per unit the square
    // covers x from 15 to 25 and y from 5 to 15.
    auto shot = renderer->CaptureCamera(*cam, 40, 20);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(cam->targetTexture->Width(), 64);  // the camera's own target is kept
    auto png = engine::Image::Decode(shot->EncodePng());
    ASSERT_TRUE(png.has_value());
    // PNG is lossless, so the decoded bytes must match exactly; JPEG is lossy and gets a tolerance
    // of 12.
    EXPECT_EQ(png->pixels, shot->pixels);
    auto jpeg = engine::Image::Decode(shot->EncodeJpeg(95));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_TRUE(Near(jpeg->GetPixel(20, 10), {255, 0, 0, 255}, 12)) << jpeg->GetPixel(20, 10);
    EXPECT_TRUE(Near(jpeg->GetPixel(2, 2), {255, 255, 0, 255}, 12)) << jpeg->GetPixel(2, 2);
    EXPECT_LT(shot->EncodeJpeg(10).size(), shot->EncodeJpeg(95).size());
}

// Draws a small red dot, finds its centre from the pixels, and compares that with the camera's
// conversions in both directions: world to screen and screen to ray. The cases cover a turned
// perspective camera and a rolled orthographic one whose rect is offset from the screen's corner.
TEST_F(ScreenshotTest, GlDrawsWhereTheCameraConversionsSay) {
    // The conversions input and the null backend use must agree with where GL puts things.
    struct Case {
        bool orthographic;
        Vector3 cameraAngles;
        engine::Rect rect;
        Vector3 target;
    } cases[] = {
        {false, {10, -20, 5}, {0, 0, 1, 1}, {-1.5f, 1, 2}},
        {true, {0, 0, 15}, {0.25f, 0.5f, 0.75f, 0.5f}, {1, -1, 0}},
    };
    engine::Camera* cam = MainCamera();
    auto* dot = Square("Dot", {}, Color::Red());
    // A dot 0.2 units wide is small enough to stand for a point, yet covers enough pixels to
    // average.
    dot->GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    for (const Case& c : cases) {
        cam->orthographic = c.orthographic;
        cam->GetTransform().SetEulerAngles(c.cameraAngles);
        cam->rect = c.rect;
        dot->GetTransform().SetPosition(c.target);
        // A tilted square under perspective would look larger on its near side and pull the
        // average away from the projected centre.
        dot->GetTransform().SetRotation(cam->GetTransform().Rotation());  // face the camera
        engine::Image image = Draw();
        double sx = 0, sy = 0;
        int count = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                Color32 p = image.GetPixel(x, y);
                // The thresholds pick red and reject the half blue background. Adding 0.5 counts a
                // pixel at its centre, not at its corner.
                if (p.r > 200 && p.b < 60) sx += x + 0.5, sy += y + 0.5, ++count;
            }
        }
        // Stops the test before the divisions below when the dot was not drawn, and asks for at
        // least five pixels so the average means something.
        ASSERT_GT(count, 4);
        Vector3 expected = cam->WorldToScreenPoint(c.target);
        EXPECT_NEAR(sx / count, expected.x, 1.0);
        EXPECT_NEAR(sy / count, expected.y, 1.0);
        engine::Ray ray =
            cam->ScreenPointToRay({static_cast<float>(sx / count), static_cast<float>(sy / count)});
        // The ray through the drawn dot passes within a pixel's worth of the dot's centre.
        Vector3 toTarget = c.target - ray.origin;
        // Projecting the offset onto the ray direction gives the distance along the ray to the
        // point nearest the target.
        Vector3 closest = ray.GetPoint(Vector3::Dot(toTarget, ray.direction));
        EXPECT_LT(Vector3::Distance(closest, c.target), 0.05f);
    }
}

// Two pictures are taken from one scene. The first checks texture offsets, sprite regions and
// blending; the second checks that changes to a texture and a tint show up after it has already
// been drawn.
TEST_F(ScreenshotTest, TexturesUpdateAndMaterialsAndSpritesPickTheirPart) {
    engine::Camera* cam = MainCamera();
    // Left half red, right half green; v runs up from the bottom row.
    auto halves = engine::Texture2D::Create(2, 1, {255, 0, 0, 255});
    halves->SetPixel(1, 0, {0, 255, 0, 255});
    // Point filtering keeps the two texels from blending into each other when they are stretched.
    halves->filter = engine::FilterMode::POINT;
    halves->Apply();
    auto* quad = Make("Quad", {-1.5f, 2, 0})->AddComponent<engine::MeshRenderer>();
    quad->mesh = engine::Mesh::Primitive(engine::PrimitiveType::QUAD);
    quad->material.texture = halves;
    quad->material.lit = false;
    quad->material.textureScale = {0.5f, 1};
    // Texture u becomes u * 0.5 + 0.5, so it runs from 0.5 to 1. The sample at x = -1.9 has u =
    // 0.1 on the quad, which reads 0.55; without the offset it would read 0.05 and be red.
    quad->material.textureOffset = {0.5f, 0};  // the whole quad shows the right (green) half
    auto* sprite = Make("Region", {1.5f, 2, 0})->AddComponent<engine::SpriteRenderer>();
    // At one pixel per unit, the one-pixel region set next makes a one-unit square around x = 1.5.
    sprite->sprite = engine::Sprite::FromTexture(halves, 1);
    sprite->sprite.region = {0, 0, 1, 1};  // the left (red) pixel only
    auto* glass = Square("Glass", {0, -2, 0}, {1, 1, 1, 0.5f});
    // Created after the glass with the same layer and order, but one unit farther away, so it is
    // drawn first and the glass blends over it.
    Square("Under", {0, -2, 1}, Color::Blue());
    engine::Image first = Draw();
    EXPECT_TRUE(Near(At(first, *cam, {-1.9f, 2, 0}), {0, 255, 0, 255})) << At(first, *cam, {-1.9f, 2, 0});
    EXPECT_TRUE(Near(At(first, *cam, {1.5f, 2, 0}), {255, 0, 0, 255}));
    // Half-transparent white over blue.
    EXPECT_TRUE(Near(At(first, *cam, {0, -2, 0}), {128, 128, 255, 255}, 4)) << At(first, *cam, {0, -2, 0});

    halves->SetPixel(0, 0, {255, 255, 0, 255});
    // The texture was already used in the first picture, so the edited pixel has to reach the GPU
    // again for the sprite to turn yellow.
    halves->Apply();
    glass->color = {1, 1, 1, 0};
    engine::Image second = Draw();
    EXPECT_TRUE(Near(At(second, *cam, {1.5f, 2, 0}), {255, 255, 0, 255})) << At(second, *cam, {1.5f, 2, 0});
    // With zero alpha the glass adds nothing, and the blue beneath shows at full strength.
    EXPECT_TRUE(Near(At(second, *cam, {0, -2, 0}), {0, 0, 255, 255}));
}

// The white frame comes first, so the black one shows that the old picture is cleared even when no
// camera is left to do it.
TEST_F(ScreenshotTest, AFrameWithoutCamerasIsBlack) {
    engine::Camera* cam = MainCamera();
    cam->backgroundColor = Color::White();
    EXPECT_TRUE(Near(Draw().GetPixel(5, 5), {255, 255, 255, 255}));
    cam->SetEnabled(false);
    EXPECT_TRUE(Near(Draw().GetPixel(5, 5), {0, 0, 0, 255}));
}

}  // namespace
