// The demo scene headless: it builds, the null renderer lists what it would draw, and taps log notices.
#include "engine/render/demo/demo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/internal/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class DemoSceneTest : public enginetest::RenderFixture {};

TEST_F(DemoSceneTest, DrawsEveryPartAndLogsTouchNoticesOfTheTappedObject) {
    engine::InputModule& input = engine::Input::Install(*engine);
    engine::Renderer& renderer = engine->AddOwnedModule(engine::Renderer::CreateNull());
    engine::BuildRenderDemoScene(*scene);
    engine::Log::ClearRecent();
    // A corner of the blue square that no other square covers.
    input.Script().Tap(engine::InputPoint::AtWorld({1.0f, -1.6f, 0}));
    Frames(4);
    const engine::CameraPass& pass = renderer.LastFrame().at(0);
    EXPECT_EQ(pass.opaqueCount, 1u);                  // the bar
    EXPECT_EQ(pass.items.size(), 1u + 4u + 1u + 2u);  // bar, panel and squares, line, two labels
    std::vector<std::string> lines = engine::Log::Recent(20);
    auto logged = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("[Demo] Blue: down"));
    EXPECT_TRUE(logged("[Demo] Blue: tap"));
    EXPECT_FALSE(logged("[Demo] Green:"));
}

}  // namespace
