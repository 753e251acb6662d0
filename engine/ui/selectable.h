// Selectable widgets: interactability and the pressed and disabled looks; Button is the simplest one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;

/// The base of buttons, toggles, sliders and input fields: a widget that takes input while `interactable`
/// and its canvas groups allow, and tints its target graphic (its own Graphic unless set) by state each
/// LateUpdate. Main thread only.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// `interactable` and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    Graphic* Target() const;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void LateUpdate() override;
    /// What Enter, Space or a controller's A does when the focus rests here: a click without a pointer.
    /// False when not interactable.
    virtual bool Submit();

protected:
    bool pressed = false;
};

template <typename T, typename B>
void ReflectSelectable(B& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

/// Invokes `onClick` when clicked (pressed and released over it without dragging) while interactable.
class Button : public Selectable {
public:
    template <typename B>
    static void Reflect(B& b) {
        ReflectSelectable<Button>(b);
        b.Field("onClick", &Button::onClick).Method("Click", &Button::Click);
    }

    SceneEvent onClick;
    /// Clicks it from code (automation presses widgets by path); ignored when not interactable.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace engine
