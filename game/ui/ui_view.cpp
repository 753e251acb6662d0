// UIView base behaviour.
#include "game/ui/ui_view.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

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
