// The null renderer: draw order within and between cameras, culling, what would be drawn, data files.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Renderer;

// Adds a null renderer to the headless engine, so tests can inspect the sorted passes of the last
// frame without a graphics context.
class RendererTest : public enginetest::RenderFixture {
protected:
    // The base SetUp has to run first because it creates the engine that the renderer module is
    // added to.
    void SetUp() override {
        RenderFixture::SetUp();
        // The engine owns the module and this pointer merely borrows it, so it is valid until
        // TearDown resets the engine.
        renderer = &engine->AddOwnedModule(Renderer::CreateNull());
    }
    engine::SpriteRenderer* SpriteAt(const std::string& name, engine::Vector3 at, const char* layer,
                                     int order) {
        auto* s = Make(name, at)->AddComponent<engine::SpriteRenderer>();
        // A sprite must be assigned, since a renderer without one is left out of the pass.
        s->sprite = engine::Sprite::FromTexture(engine::Texture2D::White());
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        return s;
    }
    engine::MeshRenderer* MeshAt(const std::string& name, engine::Vector3 at, int queue) {
        auto* m = Make(name, at)->AddComponent<engine::MeshRenderer>();
        m->mesh = engine::Mesh::Primitive(engine::PrimitiveType::CUBE);
        m->material.renderQueue = queue;
        return m;
    }
    // Joins the object names in draw order, so one string comparison checks both which items are
    // in the pass and their sequence.
    static std::string Names(const engine::CameraPass& pass) {
        std::string out;
        for (const auto& item : pass.items)
            out += (out.empty() ? "" : " ") + item.renderable->GetGameObject().Name();
        return out;
    }
    Renderer* renderer = nullptr;
};

// The camera sits at z = -10, so a larger z is farther away. Objects are created in a scrambled
// order to show that creation order does not decide the result.
TEST_F(RendererTest, OpaqueMeshesFirstThenQueueLayerOrderAndDistance) {
    engine::SortingLayers::Set({"Back", "Default", "Front"});
    MakeCamera("Main Camera", {0, 0, -10}, 5);
    SpriteAt("front", {0, 0, 0}, "Front", -5);
    SpriteAt("order2", {0, 0, 0}, "Default", 2);
    SpriteAt("near", {0, 0, -1}, "Default", 0);
    SpriteAt("far", {0, 0, 3}, "Default", 0);
    SpriteAt("back", {0, 0, 0}, "Back", 9);
    SpriteAt("unknownLayer", {0, 0, 5}, "NoSuchLayer", 0);  // sorts as Default
    MeshAt("glass", {0, 0, 0}, 3000);
    MeshAt("overlay", {0, 0, 0}, 4000);
    MeshAt("cubeFar", {0, 0, 4}, 2000);
    MeshAt("cubeNear", {0, 0, 1}, 2000);
    MeshAt("background", {0, 0, 9}, 1000);
    Frames(1);
    ASSERT_EQ(renderer->LastFrame().size(), 1u);
    const engine::CameraPass& pass = renderer->LastFrame()[0];
    // The three opaque items are the meshes with queues 1000, 2000 and 2000; the glass at 3000
    // already counts as transparent.
    EXPECT_EQ(pass.opaqueCount, 3u);
    // Opaque meshes go by queue, then nearest first: background leads despite being farthest, and
    // cubeNear at z = 1 precedes cubeFar at z = 4. The rest go by queue, layer, order, then
    // farthest first. Within Default at order 0 that gives z = 5, 3, 0, -1, with the glass mesh
    // sorted among the sprites. The overlay's queue 4000 puts it after even the Front layer.
    EXPECT_EQ(Names(pass),
              "background cubeNear cubeFar back unknownLayer far glass near order2 front overlay");
    // Layers are set through a static call rather than on this test's engine, so they are emptied
    // again for the tests that follow.
    engine::SortingLayers::Set({});
}

// The UI camera is created first but has the higher depth, so the pass order has to come from
// depth (-1 before 5), not from creation.
TEST_F(RendererTest, CamerasRunByDepthAndSeeOnlyTheirLayers) {
    auto* ui = MakeCamera("UI", {0, 0, -10}, 5);
    ui->depth = 5;
    // The mask holds one bit per layer: bit 5 admits layer 5 alone, and the world camera takes the
    // complement, so the button and the tree land in different passes.
    ui->cullingMask = 1u << 5;
    auto* world = MakeCamera("Main Camera", {0, 0, -10}, 5);
    world->depth = -1;
    world->cullingMask = ~(1u << 5);
    SpriteAt("button", {}, "Default", 0)->GetGameObject().SetLayer(5);
    SpriteAt("tree", {}, "Default", 0);
    auto* idle = MakeCamera("Empty", {}, 5);
    idle->rect = {0.2f, 0.2f, 0, 0};  // no pixels: skipped
    Frames(1);
    const auto& passes = renderer->LastFrame();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].camera, world);
    EXPECT_EQ(Names(passes[0]), "tree");
    EXPECT_EQ(passes[1].camera, ui);
    EXPECT_EQ(Names(passes[1]), "button");
    // One item in each of the two passes; an object seen by both cameras would raise this total.
    EXPECT_EQ(renderer->Stats().items, 2);
}

// Covers a disabled component, a missing sprite, a missing mesh and an inactive object. One
// ordinary sprite stays visible, so an empty pass cannot satisfy the test.
TEST_F(RendererTest, DisabledAndEmptyRenderersAreNotDrawn) {
    MakeCamera("Main Camera", {0, 0, -10}, 5);
    SpriteAt("off", {}, "Default", 0)->SetEnabled(false);
    Make("no sprite")->AddComponent<engine::SpriteRenderer>();
    Make("no mesh")->AddComponent<engine::MeshRenderer>();
    SpriteAt("hiddenObject", {}, "Default", 0)->GetGameObject().SetActive(false);
    SpriteAt("shown", {}, "Default", 0);
    Frames(1);
    EXPECT_EQ(Names(renderer->LastFrame()[0]), "shown");
}

// A frame is run first, so the refusals below come from the backend having no pixels and not from
// nothing having been rendered.
TEST_F(RendererTest, NullBackendHasNoPixels) {
    auto* cam = MakeCamera("Main Camera", {0, 0, -10}, 5);
    Frames(1);
    EXPECT_TRUE(renderer->IsNull());
    engine::Image image;
    EXPECT_FALSE(renderer->ReadPixels(nullptr, image));
    EXPECT_FALSE(renderer->CaptureCamera(*cam, 16, 16).has_value());
    EXPECT_FALSE(renderer->CaptureScreen().has_value());
}

TEST_F(RendererTest, ComponentsLoadFromTemplates) {
    // Registration comes before parsing so that the type names in the JSON can be resolved to
    // render components.
    engine::RegisterRenderComponents();
    engine::LoadError error;
    auto good = engine::Template::Parse(R"({"name": "Box", "components": [
        {"type": "MeshRenderer", "mesh": "Cylinder", "material": {"color": "#FF0000", "lit": false,
         "renderQueue": 3000}},
        {"type": "LineRenderer", "positions": [[0, 0], [1, 2, 3]], "width": 0.5, "sortingLayer": "Front"},
        {"type": "TextLabel", "text": "hi", "alignment": "RIGHT", "order": 4},
        {"type": "Camera", "orthographicSize": 2.5, "clearFlags": "DEPTH_ONLY"}]})",
                                        "box.json", &error);
    ASSERT_NE(good, nullptr) << error.Message();
    engine::GameObject* box = engine::Instantiate(*good);
    ASSERT_NE(box, nullptr);
    auto* mesh = box->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(mesh->mesh, engine::Mesh::Primitive(engine::PrimitiveType::CYLINDER));
    EXPECT_EQ(mesh->material.color, engine::Color::Red());
    EXPECT_FALSE(mesh->material.lit);
    // The component reports the queue set inside its material block.
    EXPECT_EQ(mesh->RenderQueue(), 3000);
    auto* line = box->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->positions.size(), 2u);
    EXPECT_EQ(line->positions[1], engine::Vector3(1, 2, 3));
    // Template keys differ from the field names here: "sortingLayer" fills sortingLayerName, and
    // "order" fills sortingOrder.
    EXPECT_EQ(line->sortingLayerName, "Front");
    EXPECT_EQ(box->GetComponent<engine::TextLabel>()->alignment, engine::TextAlignment::RIGHT);
    EXPECT_EQ(box->GetComponent<engine::TextLabel>()->sortingOrder, 4);
    EXPECT_EQ(box->GetComponent<engine::Camera>()->clearFlags, engine::CameraClear::DEPTH_ONLY);

    // Pairs a faulty template with the JSON path the error must name. The path reaches down to the
    // offending key, even inside a nested block such as material.
    struct Bad {
        const char* json;
        const char* path;
    } bad[] = {
        {R"({"components": [{"type": "MeshRenderer", "mesh": "Teapot"}]})", "/components/0/mesh"},
        {R"({"components": [{"type": "MeshRenderer", "material": {"shine": 1}}]})",
         "/components/0/material/shine"},
        {R"({"components": [{"type": "SpriteRenderer", "drawMode": "TILED"}]})", "/components/0/drawMode"},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(engine::Template::Parse(b.json, "bad.json", &error), nullptr) << b.json;
        // The same error object serves all the cases, so a failed parse has to overwrite the path
        // left by the previous one.
        EXPECT_EQ(error.jsonPath, b.path);
    }
}

}  // namespace
