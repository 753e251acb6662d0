// Event triggers: pointer events on scene objects run their data-bound scene events; widgets shield them.
#include "engine/ui/event_trigger.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/input/hit_area.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

TEST_F(UiFixture, EventTriggerCallsItsDataEventsUnlessAWidgetCoversThePointer) {
    engine::RegisterInputComponents();
    engine::RegisterRenderComponents();
    WriteAsset("scenes/level.json", R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Door", "components": [{"type": "HitArea", "size": [2, 2]}, {"type": "Test.Probe"},
            {"type": "EventTrigger",
             "pointerDown": [{"target": ".", "method": "Add", "argument": 10}],
             "pointerClick": [{"target": ".", "method": "Test.Probe.Hit"}]}]}]})");
    engine::SceneManager::LoadSceneAsync("level", engine::LoadSceneMode::ADDITIVE);
    Frames(2);
    engine::GameObject* door = engine::SceneManager::FindInLoadedScenes("/Door");
    ASSERT_TRUE(door);
    auto* probe = door->GetComponent<enginetest::Probe>();
    Tap({540, 960});  // the screen centre looks at the door
    EXPECT_EQ(probe->count, 10);
    EXPECT_EQ(probe->hits, 1);

    ImageWidget("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
    Tap({540, 960});
    EXPECT_EQ(probe->hits, 1);  // the press began over a widget
}

}  // namespace
}  // namespace uitest
