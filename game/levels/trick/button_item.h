// ButtonItem: a plain pressable thing in a riddle scene (not a level item): down and up events.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "engine/input/touch_listener.h"
#include "game/sound/sound_system.h"

namespace TrickyTest {

/// On touch down invokes buttonDownEvent; on a tap plays pressedID (if any) with a selection haptic, then
/// invokes buttonUpEvent. It ignores the level's touch switch. Main thread only.
class ButtonItem : public engine::Component, public engine::TouchListener {
public:
    template <typename B>
    static void Reflect(B& b);
    void OnTouchDown(const engine::TouchInfo& info) override;
    void OnTap(const engine::TouchInfo& info) override;

    OstrilonGame::SoundIDs pressedID = OstrilonGame::SoundIDs::EMPTY;
    engine::SceneEvent buttonDownEvent;
    engine::SceneEvent buttonUpEvent;
};

}  // namespace TrickyTest
