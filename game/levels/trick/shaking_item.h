// ShakingItem and the tap items built on it: a tapped item shakes for a moment, and each kind decides what
// the tap means (wrong, right, the win, one of several taps).
#pragma once

#include "engine/core/scene_event.h"
#include "engine/input/touch_listener.h"
#include "engine/math/vector3.h"
#include "game/levels/trick/trick_level.h"
#include "game/sound/sound_system.h"

namespace TrickyTest {

/// A tap item: a quick tap (released within QUICK_TAP seconds of the item's own clock, over the item)
/// shakes it for SHAKING_TIMER seconds around its rest position; taps during a shake, over a widget, or
/// while the level has touches off are ignored. Main thread only.
class ShakingItem : public LevelItem, public engine::TouchListener {
public:
    static constexpr float SHAKING_TIMER = 0.25f;
    static constexpr float QUICK_TAP = 0.125f;

    template <typename B>
    static void Reflect(B& b);

    void OnCreate() override;
    void UpdateLevel(float dt) override;

    virtual void TriggerShaking(const engine::Vector3& worldPos);
    virtual void OnDoneShaking();
    void TriggerShaking() { TriggerShaking(engine::Vector3()); }

    void OnTouchDown(const engine::TouchInfo& info) override;
    void OnTouchUp(const engine::TouchInfo& info) override;
    void OnTap(const engine::TouchInfo& info) override;

    /// Whether the touch that went down is still short enough to be a tap (stored as it is read).
    bool IsTapping();
    bool IsShaking() const { return isShaking; }

    float shakingPower = 0.15f;
    OstrilonGame::SoundIDs tapID = OstrilonGame::SoundIDs::EMPTY;
    engine::SceneEvent doneShakingAction;

protected:
    /// The guards every tap item shares (widget, level, touches on, not shaking, a touch went down).
    bool CanTap() const;
    /// Where the tap is in the world; the item's own position when the touch cannot be read.
    engine::Vector3 TapWorldPosition(const engine::TouchInfo& info, const char* tag,
                                     const char* prefix) const;
    /// What a tap does once the guards passed; the base applies the quick-tap rule.
    virtual void OnTapAccepted(const engine::TouchInfo& info);

    float ticker = 0;
    bool isShaking = false;
    engine::Vector3 defaultPos;
    bool isTapping = false;
    float startUpTimer = 0;
    float touchDownTime = 0;
};

/// A wrong answer: any tap, however long, plays the failure sound and the cross mark and counts.
class FailItem : public ShakingItem {
public:
    template <typename B>
    static void Reflect(B& b);
    void TriggerShaking(const engine::Vector3& worldPos) override;

protected:
    void OnTapAccepted(const engine::TouchInfo& info) override;
};

/// A right step: the tick mark and the success sound; finishShakingEvent when the shake ends.
class CorrectItem : public ShakingItem {
public:
    template <typename B>
    static void Reflect(B& b);
    void TriggerShaking(const engine::Vector3& worldPos) override;
    void OnDoneShaking() override;
    engine::SceneEvent finishShakingEvent;
};

/// The answer: any tap, however long, marks it right and wins the level.
class WinItem : public ShakingItem {
public:
    template <typename B>
    static void Reflect(B& b);
    void TriggerShaking(const engine::Vector3& worldPos) override;

protected:
    void OnTapAccepted(const engine::TouchInfo& info) override;
};

/// Needs shakeCount whole shakes; at each end from then on, finishActionEvent.
class ShakeCountItem : public ShakingItem {
public:
    template <typename B>
    static void Reflect(B& b);
    void OnDoneShaking() override;
    int shakeCount = 3;
    engine::SceneEvent finishActionEvent;
};

}  // namespace TrickyTest
