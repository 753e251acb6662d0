// ViewButton: fires its event when pressed.
#include "game/ui/view_button.h"

namespace OstrilonGame {

bool ViewButton::TryPress() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace OstrilonGame
