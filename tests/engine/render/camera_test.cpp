// Camera conversions: screen centre and viewport corners under orthographic and perspective cameras, rays.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

// Checks camera conversions between world, screen and viewport points, and the choice of the main
// camera, on the fixture's 720 x 1280 screen. Screen and viewport points count from the
// bottom-left corner, and their z is the distance in front of the camera. A camera at z = -10
// therefore maps a z of 10 to the world plane z = 0. MakeCamera takes a name, a position and the
// orthographic half height, and comparisons allow a small rounding error per axis.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public enginetest::RenderFixture {};

TEST_F(CameraTest, OrthographicScreenCentreAndCornersMapToTheViewBox) {
    Camera* cam = MakeCamera("Main Camera", {1, 2, -10}, 5);
    // 720 x 1280 portrait: half height 5, half width 5 * 720 / 1280.
    float halfW = 5.0f * 720.0f / 1280.0f;
    ExpectNear(cam->ScreenToWorldPoint({360, 640, 10}), {1, 2, 0});
    struct Case {
        Vector3 viewport;
        Vector3 world;
    } cases[] = {
        {{0, 0, 10}, {1 - halfW, -3, 0}},
        {{1, 0, 10}, {1 + halfW, -3, 0}},
        {{0, 1, 10}, {1 - halfW, 7, 0}},
        {{1, 1, 10}, {1 + halfW, 7, 0}},
    };
    // Each corner is converted both ways. The half width is 2.8125, so around a camera at (1, 2)
    // the view runs from -1.8125 to 3.8125 in x and from -3 to 7 in y.
    for (const auto& c : cases) {
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    }
    ExpectNear(cam->WorldToScreenPoint({1 + halfW, 7, 0}), {720, 1280, 10});
}

TEST_F(CameraTest, RayThroughTheCentreRunsAlongForward) {
    Camera* ortho = MakeCamera("Main Camera", {0, 0, -10}, 5);
    engine::Ray ray = ortho->ScreenPointToRay({360, 640});
    // The ray starts on the near clip plane, not at the camera's own position.
    ExpectNear(ray.origin, {0, 0, -10 + ortho->nearClipPlane});
    ExpectNear(ray.direction, {0, 0, 1});
    // A ray off-centre stays parallel under an orthographic camera.
    ExpectNear(ortho->ScreenPointToRay({0, 0}).direction, {0, 0, 1});

    Camera* persp = MakeCamera("Side", {0, 0, 0}, 5);
    persp->orthographic = false;
    persp->GetTransform().SetEulerAngles({0, 90, 0});  // looks along +x
    ExpectNear(persp->ScreenPointToRay({360, 640}).direction, {1, 0, 0});
    // The viewport's top-right corner must give a ray that leans up and to the right, which
    // catches a flipped axis that the centre ray cannot reveal.
    engine::Ray corner = persp->ViewportPointToRay({1, 1});
    EXPECT_GT(corner.direction.y, 0.0f);
    EXPECT_LT(corner.direction.z, 0.0f);  // right of a camera looking along +x is -z
}

TEST_F(CameraTest, PerspectiveRoundTripsAndHonoursTheFieldOfView) {
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 5);
    cam->orthographic = false;
    // The angle is the full vertical one: half of it is 45 degrees, whose tangent is 1, so the top
    // edge at distance 10 lies at y = 10.
    cam->fieldOfView = 90;
    // At distance 10 a 90 degree view is 20 units high.
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 10}), {0, 10, 0});
    Vector3 p{1.5f, -2.0f, 3.0f};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetPixelSizes) {
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 5);
    // The rect holds x, y, width and height as fractions of the target: 0.5 * 720 = 360 and 0.5 *
    // 1280 = 640 pixels. Its centre on the screen is 360 + 180 = 540 across and 320 up.
    cam->rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(cam->PixelWidth(), 360);
    EXPECT_EQ(cam->PixelHeight(), 640);
    // The right half's centre is the centre of the view.
    ExpectNear(cam->ScreenToWorldPoint({540, 320, 10}), {0, 0, 0});
    // A target texture replaces the screen as the source of the pixel size and the aspect. 200 x
    // 100 gives an aspect of 2, so a half height of 5 becomes a half width of 10.
    cam->targetTexture = engine::RenderTexture::Create(200, 100);
    cam->rect = {0, 0, 1, 1};
    EXPECT_EQ(cam->PixelWidth(), 200);
    EXPECT_EQ(cam->PixelHeight(), 100);
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {10, 5, 0});
}

TEST_F(CameraTest, MainPrefersTheNameThenTheLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera("A", {}, 5);
    Camera* b = MakeCamera("B", {}, 5);
    a->depth = 2;
    b->depth = -1;
    EXPECT_EQ(Camera::Main(), b);
    Camera* named = MakeCamera("Main Camera", {}, 5);
    // A depth of 10 is the highest of the three, so this camera can win only by its name.
    named->depth = 10;
    EXPECT_EQ(Camera::Main(), named);
    named->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
    // An inactive object takes its camera out of the choice just as a disabled component does,
    // which leaves the camera at depth 2.
    b->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
}

}  // namespace
