// HintListener: makes its level's hint free and early, and tells the scene when the hint view closes.
#pragma once

#include "engine/core/scene_event.h"
#include "game/levels/trick/trick_level.h"

namespace TrickyTest {

/// Set as the level's `listener`. Main thread only.
class HintListener : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("hintCloseEvent", &HintListener::hintCloseEvent);
        b.Method("TriggerHintClose", &HintListener::TriggerHintClose);
    }
    void TriggerHintClose() { hintCloseEvent.Invoke(); }
    engine::SceneEvent hintCloseEvent;
};

}  // namespace TrickyTest
