// Selectable state looks and button clicks.
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Interactable(GetGameObject());
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed = false;
}

void Selectable::LateUpdate() {
    if (Graphic* g = Target()) {
        g->tint = !IsInteractable() ? disabledColor : (pressed ? pressedColor : normalColor);
    }
}

bool Selectable::Submit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    OnPointerClick(PointerEvent{});
    return true;
}

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
