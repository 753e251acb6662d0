// ViewButton: a pressable control of a logical view; pressing it fires its `onClick` scene event.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_event.h"

namespace OstrilonGame {

/// Stands in for a widget-toolkit button until views are dressed; scripts press it by object path.
/// `interactable` false ignores presses. Main thread only.
class ViewButton : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("onClick", &ViewButton::onClick).Field("interactable", &ViewButton::interactable);
        b.Method("Press", &ViewButton::Press);
    }
    /// Fires `onClick` when the button is interactable and active; true when it fired.
    bool TryPress();
    void Press() { TryPress(); }

    engine::SceneEvent onClick;
    bool interactable = true;
};

}  // namespace OstrilonGame
