// A windowed run on the real clock draws only frames that differ from the one on screen; every change a
// backend would draw counts, and a run on the manual clock (headless, --fixed-step) draws every frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

using engine::Color;
using engine::Vector3;

class FrameSkipTest : public enginetest::GLFixture {
protected:
    // The fixture's engine runs on the manual clock; these tests want the real one.
    void UseRealClock() {
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{.headless = false});
        scene = engine::SceneManager::CreateScene("frame-skip");
    }
    engine::SpriteRenderer* Square(Vector3 at, Color color) {
        auto* s = Make("Square", at)->AddComponent<engine::SpriteRenderer>();
        s->sprite = engine::Sprite::FromTexture(engine::Texture2D::Create(4, 4), 4);
        s->color = color;
        return s;
    }
    // Renders once; true when the frame was drawn.
    bool Drawn() {
        const uint64_t before = renderer->UnchangedFrames();
        renderer->Render();
        return renderer->UnchangedFrames() == before;
    }
};

TEST_F(FrameSkipTest, OnlyAChangedFrameIsDrawn) {
    UseRealClock();
    engine::Camera* camera = MakeCamera("Main Camera", {0, 0, -10}, 5);
    camera->backgroundColor = {0, 0, 0.5f, 1};
    engine::SpriteRenderer* square = Square({0, 0, 0}, Color::Red());
    auto* meshObject = Make("Mesh", {2, 2, 0});
    auto* mesh = meshObject->AddComponent<engine::MeshRenderer>();
    mesh->mesh = engine::Mesh::Create();
    mesh->mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->mesh->SetTriangles({0, 1, 2});
    mesh->material.lit = false;
    auto* label = Make("Label", {0, -3, 0})->AddComponent<engine::TextLabel>();
    label->text = "A";

    ASSERT_TRUE(Drawn());
    EXPECT_FALSE(Drawn());
    EXPECT_FALSE(Drawn());
    // After frames not drawn the screen still reads back as it shows.
    auto shot = renderer->CaptureScreen();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(enginetest::Near(At(*shot, *camera, {0, 0, 0}), engine::Color32(255, 0, 0)));

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    auto texture = engine::Texture2D::Create(2, 2);
    const std::vector<Change> changes = {
        {"a sprite's colour", [&] { square->color = Color::Green(); }},
        {"an object moved",
         [&] {
             square->GetTransform().SetPosition({0.5f, 0, 0});
         }},
        {"the camera moved",
         [&] {
             camera->GetTransform().SetPosition({0.1f, 0, -10});
         }},
        {"the background",
         [&] {
             camera->backgroundColor = {0.2f, 0, 0.5f, 1};
         }},
        {"a mesh's vertices",
         [&] {
             mesh->mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}});
         }},
        {"a material's colour", [&] { mesh->material.color = Color::Blue(); }},
        {"a texture set", [&] { mesh->material.texture = texture; }},
        {"its pixels applied",
         [&] {
             texture->SetPixel(0, 0, {1, 2, 3, 255});
             texture->Apply();
         }},
        {"a text", [&] { label->text = "B"; }},
        {"a renderer disabled", [&] { label->SetEnabled(false); }},
        {"an object added",
         [&] {
             Square({-2, 0, 0}, Color::White());
         }},
        {"the screen's size", [&] { engine::Screen::SetSize(WIDTH - 2, HEIGHT); }},
        {"a redraw asked for", [&] { engine->RequestRedraw(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        EXPECT_TRUE(Drawn());
        EXPECT_FALSE(Drawn());
    }
    // A shape moved by less than a pixel since the frame on screen (a slow idle animation between two of
    // its visible steps) shows nothing new; once its moves add up to a pixel it is drawn. The camera
    // shows 32 pixels a unit.
    const float pixel = 1.0f / 32;
    square->GetTransform().SetPosition({0.5f + 0.6f * pixel, 0, 0});
    EXPECT_FALSE(Drawn());
    square->GetTransform().SetPosition({0.5f + 1.2f * pixel, 0, 0});
    EXPECT_TRUE(Drawn());
    square->GetTransform().SetPosition({0.5f, 0, 0});
    EXPECT_TRUE(Drawn());
    // Rebuilt with the same contents (as the UI's meshes are each frame), a mesh draws nothing new.
    mesh->mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(Drawn());
    shot = renderer->CaptureScreen();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(enginetest::Near(At(*shot, *camera, {0.5f, 0, 0}), engine::Color32(0, 255, 0)));
}

TEST_F(FrameSkipTest, TheManualClockDrawsEveryFrame) {
    MakeCamera("Main Camera", {0, 0, -10}, 5);
    Square({0, 0, 0}, Color::Red());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Drawn());
}

}  // namespace
