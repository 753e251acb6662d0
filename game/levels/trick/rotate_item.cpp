// RotateItem: following the swipe, the glide to a side or back, and the turn it shows.
#include "game/levels/trick/rotate_item.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/levels/trick/feedback.h"
#include "game/sound/sound_system.h"
#include "game/ui/input_wrapper.h"

namespace TrickyTest {

void RotateItem::UpdateLevel(float dt) {
    const Level* l = GetLevel();
    if (!l || !l->EnableTouch() || finished) return;
    // Once passed, the glide to the side ignores touches; a glide back to 0 can still be caught by
    // a new press.
    if (!(isPassed && autoProcess)) Follow();
    if (autoProcess) Glide(dt);
    Apply();
}

void RotateItem::Follow() {
    engine::Vector3 touch;
    const bool held = OstrilonGame::InputWrapper::IsTouchOnScreen() &&
                      !OstrilonGame::InputWrapper::GetTouchUp(0) && Feedback::TouchWorld(touch);
    if (held) {
        if (!isTouchDown) {
            // A press over the UI is not taken up, so isTouchDown stays false and the check
            // repeats next frame.
            if (OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
            isTouchDown = true;
            // The first frame just sets the reference and stops a glide back, so the object is
            // picked up at its present angle without a jump.
            startX = touch.x;
            autoProcess = false;
            return;
        }
        // Travel is measured from the last frame: with Speed 0.25, moving 3 units in all adds
        // 0.75, which from 0 is past the default finishValue of 0.5.
        float a = (touch.x - startX) * Speed;
        startX = touch.x;
        if (a == 0) return;
        Feedback::Haptic(Corvane::UIFeedbackType::ImpactLight);
        normalizeValue = std::clamp(normalizeValue + a, -1.0f, 1.0f);
        isPassed = engine::Mathf::Abs(normalizeValue) > finishValue;
        if (isPassed) {
            isTouchDown = false;
            StartGlide(engine::Mathf::Sign(normalizeValue));
        }
        return;
    }
    // Without this check the glide back would restart every frame with no touch, and its ticker
    // would stay near zero.
    if (!isTouchDown) return;
    isTouchDown = false;
    StartGlide(0);
}

void RotateItem::StartGlide(float to) {
    autoProcess = true;
    ticker = 0;
    lastValue = normalizeValue;
    nextValue = to;
}

void RotateItem::Glide(float dt) {
    ticker = std::min(ticker + dt, EndTimer);
    // Gliding from 0.6 to 1 in 0.5 s, at 0.25 s the value is 0.6 + 0.4 * 0.25 = 0.7. An EndTimer
    // of 0 jumps straight to the end.
    normalizeValue = EndTimer > 0 ? Feedback::EaseIn(lastValue, nextValue, ticker / EndTimer) : nextValue;
    if (ticker < EndTimer) return;
    normalizeValue = nextValue;
    autoProcess = false;
    if (isPassed) {
        finished = true;
        // Shows the final angle before the listeners run, as the Apply in UpdateLevel comes after
        // the event.
        Apply();
        finishEvent.Invoke();
    }
}

void RotateItem::Apply() {
    // Both values begin at 0, so the object keeps its scene rotation until the value first
    // changes. With winAngle 180, a value of 0.5 turns it to -90 degrees.
    if (normalizeValue == lastNormalizeValue) return;
    lastNormalizeValue = normalizeValue;
    if (engine::GameObject* o = rotateObj.Get())
        o->GetTransform().SetLocalEulerAngles({0, -normalizeValue * winAngle, 0});
}

void RotateItem::TriggerFinish() {
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_SUCCESS);
    Feedback::Haptic(Corvane::UIFeedbackType::Success);
    finishEvent.Invoke();
}

}  // namespace TrickyTest
