// UIView base behaviour: the animator-driven show and hide, activity, closing.
#include "game/ui/ui_view.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

void UIView::Awake() {
    if (auto* found = GetComponent<engine::Animator>()) animator = engine::Handle<engine::Animator>(found);
}

engine::Animator* UIView::GetAnimator() const {
    return animator.Get();
}

void UIView::PlayShowAnimation() {
    isActive = true;
    if (engine::Animator* a = animator.Get()) {
        a->ResetTrigger("Hide");
        a->SetTrigger("Show");
        isInMenuTransision = true;
    }
}

void UIView::PlayHideAnimation() {
    isActive = false;
    if (engine::Animator* a = animator.Get()) {
        a->ResetTrigger("Show");
        a->SetTrigger("Hide");
        isInMenuTransision = true;
    }
}

void UIView::OnClose() {
    if (auto* manager = UIManager::Instance()) manager->PopView(layer);
}

void UIView::SetActive(bool value) {
    GetGameObject().SetActive(value);
    isActive = value;
}

void UIView::Destroy() {
    engine::Destroy(&GetGameObject());
}

}  // namespace OstrilonGame
