// AnimSlider: following the swipe, the glide to either end and the win at the far end.
#include "game/levels/trick/anim_slider.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/levels/trick/feedback.h"
#include "game/ui/input_wrapper.h"

namespace TrickyTest {

// Lets a horizontal swipe scrub an animation and wins at its far end. The animator's speed is set
// to 0, so the pose changes only when Show plays the animation at a given normalized time.
// UpdateLevel runs either Follow, which adds finger travel to normalizeValue, or Glide, which
// takes over after a release through autoProcess, fromValue and nextValue. Both can end in Finish,
// whose finished flag stops further updates.
void AnimSlider::OnCreate() {
    if (engine::Animator* a = animator.Get()) {
        a->SetSpeed(0);
        a->Play(animationName, 0, 0);
    }
}

void AnimSlider::Show(float value) {
    normalizeValue = value;
    if (engine::Animator* a = animator.Get()) a->Play(animationName, 0, value);
}

void AnimSlider::UpdateLevel(float dt) {
    const Level* l = GetLevel();
    if (!l || !l->EnableTouch() || !ProcessesTouch() || finished) return;
    if (autoProcess) {
        Glide(dt);
        return;
    }
    Follow();
}

void AnimSlider::Follow() {
    engine::Vector3 touch;
    const bool held = OstrilonGame::InputWrapper::IsTouchOnScreen() &&
                      !OstrilonGame::InputWrapper::GetTouchUp(0) && Feedback::TouchWorld(touch);
    if (held) {
        if (!isTouchDown) {
            // isTouchDown stays false here, so a press that begins over the UI does not start a
            // swipe.
            if (OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
            isTouchDown = true;
            moved = false;
            startX = touch.x;
            return;
        }
        // Travel is measured since the last update: at SPEED 0.25, moving 2 world units adds 0.5
        // to the value.
        float a = (touch.x - startX) * SPEED;
        startX = touch.x;
        if (a == 0) return;
        moved = true;
        Feedback::Haptic(Corvane::UIFeedbackType::ImpactLight);
        Show(std::clamp(normalizeValue + a, 0.0f, 1.0f));
        isPassed = normalizeValue > finishValue;
        if (normalizeValue >= 1) Finish();
        return;
    }
    if (!isTouchDown) return;
    isTouchDown = false;
    // A press without travel starts no glide and is left to OnTap.
    if (!moved) return;
    autoProcess = true;
    ticker = 0;
    fromValue = normalizeValue;
    nextValue = isPassed ? 1.0f : 0.0f;
}

void AnimSlider::Glide(float dt) {
    ticker = std::min(ticker + dt, TIMER);
    Feedback::Haptic(Corvane::UIFeedbackType::ImpactLight);
    // ticker is capped at TIMER, 0.5, so the last argument runs from 0 to 1.
    Show(Feedback::EaseOut(fromValue, nextValue, 2 * ticker));
    if (ticker < TIMER) return;
    autoProcess = false;
    // After gliding back to the start, finished is still false and the player can swipe again.
    if (isPassed) Finish();
}

void AnimSlider::Finish() {
    finished = true;
    autoProcess = false;
    Level* l = GetLevel();
    Feedback::Right(l, GetTransform().Position(), false);
    if (l) l->TriggerWin();
}

void AnimSlider::OnTap(const engine::TouchInfo& info) {
    Level* l = GetLevel();
    // moved is cleared only by a new press, so it still marks a swipe after the release and keeps
    // it from counting as a wrong tap.
    if (isPassed || !l || !l->EnableTouch() || moved) return;
    engine::Vector3 at = info.hit ? info.point : GetTransform().Position();
    if (!info.hit) engine::Log::Error("[AnimSlider]", "the touch position cannot be read");
    Feedback::Wrong(l, at);
}

}  // namespace TrickyTest
