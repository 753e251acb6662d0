// ShakingItem and the tap items: touch handling, the shake, and what each kind does with a tap.
#include "game/levels/trick/shaking_item.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/services/game_application.h"
#include "game/ui/input_wrapper.h"

namespace TrickyTest {

namespace {
// Turns touches into shakes and shakes into answers. A touch-down is timed on the item's own
// clock, a tap passes the shared guards and goes to the virtual OnTapAccepted, and that calls the
// virtual TriggerShaking. UpdateLevel then jitters the item until the ticker runs out and
// OnDoneShaking puts it back. The derived kinds call the base version first, then add sound,
// haptics, marks and the effect on the level.
void Haptic(Corvane::UIFeedbackType type) {
    Corvane::GameApplication::Instance().GenerateHapticFeedback(type);
}
}  // namespace

void ShakingItem::OnCreate() {
    defaultPos = GetTransform().LocalPosition();
}

void ShakingItem::UpdateLevel(float dt) {
    // The clock runs even when nothing shakes, because IsTapping measures the touch against it.
    startUpTimer += dt;
    if (!isShaking) return;
    ticker -= dt;
    // With frames of 0.1 s the ticker goes 0.25, 0.15, 0.05, -0.05: two jittered frames, then the
    // end. Returning here keeps a last random offset from overwriting the restored position.
    if (ticker <= 0) {
        OnDoneShaking();
        return;
    }
    auto& random = engine::Random::Default();
    // The offset is added to defaultPos, not to the current position, so the item cannot drift
    // during a shake.
    engine::Vector3 offset(random.Range(-shakingPower, shakingPower),
                           random.Range(-shakingPower, shakingPower), 0);
    GetTransform().SetLocalPosition(defaultPos + offset);
}

void ShakingItem::TriggerShaking(const engine::Vector3& worldPos) {
    (void)worldPos;
    ticker = SHAKING_TIMER;
    isShaking = true;
    if (tapID != OstrilonGame::SoundIDs::EMPTY) OstrilonGame::SoundSystem::Play(tapID);
}

// The flag and position are reset before the event, so a handler finds the item at rest and may
// start another shake.
void ShakingItem::OnDoneShaking() {
    isShaking = false;
    GetTransform().SetLocalPosition(defaultPos);
    doneShakingAction.Invoke();
}

// A touch down at 2.0 is still a tap at 2.1, but not at 2.2. Once false, the answer stays false
// until the next accepted OnTouchDown.
bool ShakingItem::IsTapping() {
    if (isTapping) isTapping = startUpTimer - touchDownTime < QUICK_TAP;
    return isTapping;
}

void ShakingItem::OnTouchDown(const engine::TouchInfo& info) {
    (void)info;
    if (OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    isTapping = true;
    touchDownTime = startUpTimer;
}

void ShakingItem::OnTouchUp(const engine::TouchInfo& info) {
    (void)info;
}

// Reads isTapping without checking the duration, which lets FailItem and WinItem accept long
// presses.
bool ShakingItem::CanTap() const {
    const Level* l = GetLevel();
    return l && l->EnableTouch() && !isShaking && isTapping;
}

void ShakingItem::OnTap(const engine::TouchInfo& info) {
    if (OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    if (!CanTap()) return;
    OnTapAccepted(info);
}

void ShakingItem::OnTapAccepted(const engine::TouchInfo& info) {
    if (!IsTapping()) return;
    TriggerShaking(TapWorldPosition(info, "[ShakingItem]", ""));
}

engine::Vector3 ShakingItem::TapWorldPosition(const engine::TouchInfo& info, const char* tag,
                                              const char* prefix) const {
    if (info.hit) return info.point;
    // Some devices report touches whose ray no longer meets the item: shake where the item is.
    engine::Log::Error(tag, std::string(prefix) + "the touch position cannot be read");
    return GetTransform().Position();
}

void FailItem::OnTapAccepted(const engine::TouchInfo& info) {
    // Clearing the flag means another tap needs a new touch-down first.
    isTapping = false;
    TriggerShaking(TapWorldPosition(info, "[Corvane]", "catch touch exception on some devices. Message: "));
}

void FailItem::TriggerShaking(const engine::Vector3& worldPos) {
    ShakingItem::TriggerShaking(worldPos);
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_FAILED);
    Haptic(Corvane::UIFeedbackType::Error);
    if (Level* l = GetLevel()) l->TriggerErrorAt(worldPos);
}

void CorrectItem::TriggerShaking(const engine::Vector3& worldPos) {
    ShakingItem::TriggerShaking(worldPos);
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_SUCCESS);
    Haptic(Corvane::UIFeedbackType::Success);
    if (Level* l = GetLevel()) l->TriggerCorrectAt(worldPos);
}

void CorrectItem::OnDoneShaking() {
    // The base call comes first, so doneShakingAction handlers run before those of
    // finishShakingEvent.
    ShakingItem::OnDoneShaking();
    finishShakingEvent.Invoke();
}

void WinItem::OnTapAccepted(const engine::TouchInfo& info) {
    isTapping = false;
    TriggerShaking(TapWorldPosition(info, "[Corvane]", "catch touch exception on some devices. Message: "));
}

void WinItem::TriggerShaking(const engine::Vector3& worldPos) {
    ShakingItem::TriggerShaking(worldPos);
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_SUCCESS);
    Haptic(Corvane::UIFeedbackType::Success);
    if (Level* l = GetLevel()) {
        l->TriggerCorrectAt(worldPos);
        // This also turns touches off, so CanTap then refuses taps on this level's items.
        l->TriggerWin();
    }
}

void ShakeCountItem::OnDoneShaking() {
    ShakingItem::OnDoneShaking();
    // Starting from 3, the third shake reaches 0 and fires the event; a fourth gives -1 and fires
    // it again.
    --shakeCount;
    if (shakeCount <= 0) finishActionEvent.Invoke();
}

}  // namespace TrickyTest
