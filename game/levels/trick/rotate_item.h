// RotateItem: an object turned about its vertical axis by a horizontal swipe.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "game/levels/trick/trick_level.h"

namespace engine {
class Transform;
}

namespace TrickyTest {

/// The swipe moves a value in [-1, 1] by Speed per world unit of horizontal travel; the object's local
/// Euler angles are (0, -value × winAngle, 0). Past ±finishValue it glides on to ±1 in EndTimer seconds
/// and then invokes finishEvent; released before, it glides back to 0. Main thread only.
class RotateItem : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b);

    void UpdateLevel(float dt) override;
    /// The right answer from a scene event: success sound and haptic, then finishEvent.
    void TriggerFinish();

    float Value() const { return normalizeValue; }
    bool IsPassed() const { return isPassed; }

    engine::Handle<engine::GameObject> rotateObj;
    float winAngle = 180;
    float finishValue = 0.5f;
    float Speed = 0.25f;
    engine::SceneEvent finishEvent;
    float EndTimer = 0.5f;

private:
    void Follow();
    void StartGlide(float to);
    void Glide(float dt);
    void Apply();

    float lastValue = 0, nextValue = 0;
    bool isTouchDown = false;
    float startX = 0;
    bool autoProcess = false;
    bool isPassed = false;
    bool finished = false;
    float normalizeValue = 0;
    float lastNormalizeValue = 0;
    float ticker = 0;
};

}  // namespace TrickyTest
