// HoldItem's clock, PinScaleItem's two-finger scale, PositionChangeItem's poses and StretchyDuck's pull.
#include "game/levels/trick/gesture_items.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/levels/trick/feedback.h"
#include "game/ui/input_wrapper.h"

namespace TrickyTest {

void HoldItem::OnTouchDown(const engine::TouchInfo& info) {
    (void)info;
    isTouchDown = true;
    ticker = 0;
}

// Clearing fired here re-arms the item; without a release, a finished hold cannot fire again.
void HoldItem::OnTouchUp(const engine::TouchInfo& info) {
    (void)info;
    isTouchDown = false;
    ticker = 0;
    fired = false;
}

// While the level refuses touches the clock pauses but keeps its count. With holdTimer 1 and
// frames of 0.4 s, ticker goes 0.4, 0.8, 1.2 and the event fires on the third frame.
void HoldItem::UpdateLevel(float dt) {
    const Level* l = GetLevel();
    if (!isTouchDown || fired || !l || !l->EnableTouch()) return;
    ticker += dt;
    if (ticker < holdTimer) return;
    fired = true;
    EndTimerEvent.Invoke();
}

void PinScaleItem::UpdateLevel(float dt) {
    (void)dt;
    const Level* l = GetLevel();
    if (!l || !l->EnableTouch()) return;
    // Lifting or adding a finger ends the pinch, so the next one measures its distance afresh.
    if (OstrilonGame::InputWrapper::TouchCount() != 2) {
        startPintch = false;
        return;
    }
    engine::Vector3 a = OstrilonGame::InputWrapper::GetWorldTouchPosition(0);
    engine::Vector3 b = OstrilonGame::InputWrapper::GetWorldTouchPosition(1);
    a.z = b.z = 0;
    float distance = engine::Vector3::Distance(a, b);
    // The first frame of a pinch just records the distance; comparing it with one left from an
    // earlier pinch would make the scale jump.
    if (!startPintch) {
        startPintch = true;
        lastDistance = distance;
        return;
    }
    // Works from the change since the last frame: at scale 0.8 and speed 0.5, fingers closing from
    // 3 to 2.8 units give 0.8 - 0.1 = 0.7. The x scale stands for all three axes.
    float s = (distance - lastDistance) * scaleSpeed + GetTransform().LocalScale().x;
    lastDistance = distance;
    // The event is invoked before the clamped scale is written below, so a listener reading the
    // transform still finds the previous frame's scale.
    if (s >= maxScale) {
        if (maxScaleWin) finishEvent.Invoke();
        s = maxScale;
    } else if (s <= minScale) {
        if (minScaleWin) finishEvent.Invoke();
        s = minScale;
    }
    GetTransform().SetLocalScale({s, s, s});
}

// The number of steps comes from positionList alone, and pose 0 is applied at once, so the first
// tap leads to pose 1.
void PositionChangeItem::OnCreate() {
    maximumSteps = static_cast<int>(positionList.size());
    ApplyPose(0);
}

// A list too short for this index leaves that part of the transform unchanged, so eulerList and
// scaleList may be shorter than positionList.
void PositionChangeItem::ApplyPose(size_t index) {
    engine::Transform& t = GetTransform();
    if (index < positionList.size()) t.SetLocalPosition(positionList[index]);
    if (index < eulerList.size()) t.SetLocalEulerAngles(eulerList[index]);
    if (index < scaleList.size()) t.SetLocalScale(scaleList[index]);
}

// With three positions, taps one and two show poses 1 and 2, and the third tap onwards invokes
// finishAllCallback. With an empty list the first tap already finishes.
void PositionChangeItem::OnTap(const engine::TouchInfo& info) {
    (void)info;
    Level* l = GetLevel();
    if (!ProcessesTouch() || !l || !l->EnableTouch()) return;
    ++positionIndex;
    // Spawned before ApplyPose, so the explosion marks the place the item is leaving.
    l->SpawnExplosionAt(GetTransform().Position());
    if (positionIndex < maximumSteps) {
        positionChangedCallback.Invoke();
        ApplyPose(static_cast<size_t>(positionIndex));
    } else {
        finishAllCallback.Invoke();
    }
}

void StretchyDuck::OnTouchDown(const engine::TouchInfo& info) {
    (void)info;
    isTouchDown = true;
}

void StretchyDuck::UpdateLevel(float dt) {
    const Level* l = GetLevel();
    // At a full pull this returns early, which also stops the haptic that otherwise repeats every
    // frame of the pull.
    if (!isTouchDown || !l || !l->EnableTouch() || animationValue >= 1) return;
    Feedback::Haptic(Corvane::UIFeedbackType::ImpactLight);
    animationValue = std::min(animationValue + ratio * dt, 1.0f);
    if (engine::Animator* a = animator.Get()) {
        // Speed 0 stops the animator from advancing by itself, so the pose shown follows
        // animationValue.
        a->SetSpeed(0);
        a->Play("pull", 0, animationValue);
    }
}

void StretchyDuck::OnTouchUp(const engine::TouchInfo& info) {
    (void)info;
    if (!isTouchDown) return;
    isTouchDown = false;
    engine::Animator* a = animator.Get();
    // Normal speed must return before the trigger is set, or the release animation would stay
    // frozen.
    if (a) a->SetSpeed(1);
    // The test is strict: a pull of exactly 0.5 counts as too early and resets to 0.
    if (animationValue > 0.5f) {
        if (a) a->SetTrigger("action");
        releaseDuckNeckEvent.Invoke();
        if (engine::AudioSource* s = audioSource.Get()) s->Play();
        Feedback::Haptic(Corvane::UIFeedbackType::ImpactMedium);
    } else {
        if (a) a->SetTrigger("idle");
        animationValue = 0;
    }
}

}  // namespace TrickyTest
