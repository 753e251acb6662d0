// Small scene behaviours that level scenes wire to touches and animation events.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/input/touch_listener.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Base {

/// On touch down over its object, invokes mouseDownEvent.
class TouchActionItem : public engine::Component, public engine::TouchListener {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("mouseDownEvent", &TouchActionItem::mouseDownEvent);
    }
    void OnTouchDown(const engine::TouchInfo&) override { mouseDownEvent.Invoke(); }
    engine::SceneEvent mouseDownEvent;
};

/// On a tap (released over the object it went down on), invokes tapMeEvent, and the code listeners with
/// the item's own transform.
class TapMe : public engine::Component, public engine::TouchListener {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("tapMeEvent", &TapMe::tapMeEvent);
    }
    void OnTap(const engine::TouchInfo&) override;
    engine::SceneEvent tapMeEvent;
    std::function<void(engine::Transform*)> tapMeListener;
};

/// Each TriggerEvent() fires the next of its events once; past the end, nothing.
class SequenceEventsTrigger : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("events", &SequenceEventsTrigger::events).Field("eventID", &SequenceEventsTrigger::eventID);
        b.Method("TriggerEvent", &SequenceEventsTrigger::TriggerEvent);
    }
    void TriggerEvent();
    std::vector<engine::SceneEvent> events;
    int eventID = 0;
};

/// Called by an animation event: invokes actionEvent, then sysActionEvent with its own object.
class AnimationEventTrigger : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("actionEvent", &AnimationEventTrigger::actionEvent);
        b.Method("TriggerEvent", &AnimationEventTrigger::TriggerEvent);
    }
    void TriggerEvent();
    engine::SceneEvent actionEvent;
    std::function<void(engine::GameObject*)> sysActionEvent;
};

/// Each TriggerActiveNext() activates the next object while one more follows it.
class ActiveSequencely : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("items", &ActiveSequencely::items).Field("currentID", &ActiveSequencely::currentID);
        b.Method("TriggerActiveNext", &ActiveSequencely::TriggerActiveNext);
    }
    void TriggerActiveNext();
    std::vector<engine::Handle<engine::GameObject>> items;
    int currentID = 0;
};

/// Plays an effect with its children and reports once, through ItemStoppedCallback, when all of it has
/// died out (pools hand the object back from there).
class ParticleSystemLifeCheck : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("pSystem", &ParticleSystemLifeCheck::pSystem);
        b.Method("Play", &ParticleSystemLifeCheck::Play).Method("Stop", &ParticleSystemLifeCheck::Stop);
    }
    void Awake() override;
    void Update() override;
    void Play();
    void Stop();
    bool IsPlaying() const;

    engine::Handle<engine::ParticleSystem> pSystem;
    std::function<void(engine::GameObject*)> ItemStoppedCallback;
    bool shouldCheckAlive = false;
};

/// Turns every locked Euler angle back towards 0 by at most ROTATE_SPEED degrees a frame.
class LockRotation : public engine::Component {
public:
    static constexpr float ROTATE_SPEED = 15.0f;
    template <typename B>
    static void Reflect(B& b) {
        b.Field("LockZ", &LockRotation::LockZ)
            .Field("LockX", &LockRotation::LockX)
            .Field("LockY", &LockRotation::LockY);
    }
    void Update() override;
    bool LockZ = true, LockX = true, LockY = true;
};

}  // namespace Base
