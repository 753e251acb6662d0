// Event triggers: pointer events on scene objects (through the input layer's hit testers) as data events.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_event.h"
#include "engine/input/touch_listener.h"

namespace engine {

/// Put on a scene object that a hit tester finds (a collider or HitArea): its scene events run when a touch
/// goes down on it, is dragged, goes up, or taps it. Touches that begin over a widget never reach it.
/// Main thread only.
class EventTrigger : public Component, public TouchListener {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("pointerDown", &EventTrigger::pointerDown)
            .Field("drag", &EventTrigger::drag)
            .Field("pointerUp", &EventTrigger::pointerUp)
            .Field("pointerClick", &EventTrigger::pointerClick);
    }

    SceneEvent pointerDown;
    SceneEvent drag;
    SceneEvent pointerUp;
    SceneEvent pointerClick;

    void OnTouchDown(const TouchInfo&) override { pointerDown.Invoke(); }
    void OnTouchDrag(const TouchInfo&) override { drag.Invoke(); }
    void OnTouchUp(const TouchInfo&) override { pointerUp.Invoke(); }
    void OnTap(const TouchInfo&) override { pointerClick.Invoke(); }
};

}  // namespace engine
