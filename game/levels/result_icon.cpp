// ResultIcon: playing the stamp and reporting its end.
#include "game/levels/result_icon.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace OstrilonGame {

void ResultIcon::Awake() {
    animator = GetComponent<engine::Animator>();
}

void ResultIcon::SetActive(bool value) {
    if (GetGameObject().ActiveSelf() != value) GetGameObject().SetActive(value);
}

void ResultIcon::PlayAnimation(bool isWin) {
    lastWasWin = isWin;
    if (!animator) animator = GetComponent<engine::Animator>();
    engine::Animator* a = animator.Get();
    if (!a) {
        // A stamp without an animation has nothing to wait for.
        FinishPlayAnimation();
        return;
    }
    const char* trigger = isWin ? "Win" : "Lose";
    a->ResetTrigger(isWin ? "Lose" : "Win");
    a->ResetTrigger(trigger);
    a->SetTrigger(trigger);
}

void ResultIcon::FinishPlayAnimation() {
    if (OnFinishPlaying) OnFinishPlaying();
}

}  // namespace OstrilonGame
