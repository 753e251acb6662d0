// ResultIcon: playing the stamp and reporting its end.
#include "game/levels/result_icon.h"

#include <utility>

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
    // The right mark from the first frame: the animator turns them over only when it runs its state.
    for (const auto& [name, shown] : {std::pair{"Tick", isWin}, std::pair{"Cross", !isWin}}) {
        if (engine::GameObject* mark = GetGameObject().Find(name); mark && mark->ActiveSelf() != shown)
            mark->SetActive(shown);
    }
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
