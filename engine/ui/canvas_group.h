// Canvas groups: alpha, interactability and pointer blocking for a widget and everything under it.
#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

/// Applies to its object and all descendants, combined with the groups above it (alphas multiply; a false
/// flag anywhere above wins). Main thread only.
class CanvasGroup : public Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksPointer", &CanvasGroup::blocksPointer);
    }

    float alpha = 1;
    /// Whether buttons, toggles, sliders and fields below take input.
    bool interactable = true;
    /// Whether widgets below are found by pointers; off lets pointers through to what lies beneath.
    bool blocksPointer = true;

    /// The combined values for `object` from the enabled groups on it and its ancestors.
    static float Alpha(const GameObject& object);
    static bool Interactable(const GameObject& object);
    static bool BlocksPointer(const GameObject& object);
};

}  // namespace engine
