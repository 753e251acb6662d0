// The gesture items: press and hold, the two-finger pinch that scales, the pose hopper and the duck's neck.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/input/touch_listener.h"
#include "engine/math/vector3.h"
#include "game/levels/trick/trick_level.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace TrickyTest {

/// Pressed and held for holdTimer seconds of level time, it invokes EndTimerEvent once; a release starts
/// the count again. Main thread only.
class HoldItem : public LevelItem, public engine::TouchListener {
public:
    template <typename B>
    static void Reflect(B& b);

    void UpdateLevel(float dt) override;
    void OnTouchDown(const engine::TouchInfo& info) override;
    void OnTouchUp(const engine::TouchInfo& info) override;
    float Held() const { return ticker; }

    float holdTimer = 1;
    engine::SceneEvent EndTimerEvent;

private:
    float ticker = 0;
    bool isTouchDown = false;
    bool fired = false;
};

/// While exactly two touches are down, the change of their distance (world units) × scaleSpeed is added to
/// the item's uniform scale, kept within [minScale, maxScale]; every frame it sits at a winning bound
/// (maxScaleWin, minScaleWin) finishEvent fires. Main thread only.
class PinScaleItem : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b);

    void UpdateLevel(float dt) override;
    bool IsPinching() const { return startPintch; }

    float maxScale = 1;
    float minScale = 0.45f;
    bool maxScaleWin = false;
    bool minScaleWin = true;
    float scaleSpeed = 0.5f;
    engine::SceneEvent finishEvent;

private:
    bool startPintch = false;
    float lastDistance = 0;
};

/// Hops through its poses (position, Euler angles, scale from the lists, one entry each) on each tap with an
/// explosion; positionChangedCallback on each new pose, finishAllCallback on every tap past the last one.
class PositionChangeItem : public LevelItem, public engine::TouchListener {
public:
    template <typename B>
    static void Reflect(B& b);

    void OnCreate() override;
    void OnTap(const engine::TouchInfo& info) override;
    int PositionIndex() const { return positionIndex; }

    engine::SceneEvent positionChangedCallback;
    engine::SceneEvent finishAllCallback;
    std::vector<engine::Vector3> positionList;
    std::vector<engine::Vector3> eulerList;
    std::vector<engine::Vector3> scaleList;

private:
    void ApplyPose(size_t index);

    int maximumSteps = 0;
    int positionIndex = 0;
};

/// A duck whose neck is pulled while pressed (the animation "pull" advances by ratio per second, so a full
/// pull takes 0.5 s); released past half, it plays "action", invokes releaseDuckNeckEvent and plays its
/// sound; released earlier it goes back to "idle". Main thread only.
class StretchyDuck : public LevelItem, public engine::TouchListener {
public:
    static constexpr float ratio = 2.0f;

    template <typename B>
    static void Reflect(B& b);

    void UpdateLevel(float dt) override;
    void OnTouchDown(const engine::TouchInfo& info) override;
    void OnTouchUp(const engine::TouchInfo& info) override;
    float AnimationValue() const { return animationValue; }

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::AudioSource> audioSource;
    engine::SceneEvent releaseDuckNeckEvent;

private:
    bool isTouchDown = false;
    float animationValue = 0;
};

}  // namespace TrickyTest
