// CustomizeButton: switching between its two looks and reporting presses.
#include "game/views/customize_button.h"

namespace OstrilonGame {

void CustomizeButton::SetEnable(bool value) {
    enable = value;
    const size_t look = value ? 0 : 1;
    if (engine::UiImage* image = CustomButton.Get(); image && look < statusColor.size())
        image->color = statusColor[look];
    if (engine::UiImage* icon = ButtonIcon.Get(); icon && look < statusIcon.size()) {
        icon->sprite = statusIcon[look];
        if (forceNativeSize) icon->SetNativeSize();
    }
}

void CustomizeButton::OnPressed() {
    if (pressedAction) pressedAction(this);
}

}  // namespace OstrilonGame
