// ResultIcon: the win or lose stamp that the HUD plays at the end of a level.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace OstrilonGame {

/// On the stamp's object, with its animator. The stamp animation's last event calls FinishPlayAnimation,
/// which hands control back through OnFinishPlaying. Main thread only.
class ResultIcon : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("FinishPlayAnimation", &ResultIcon::FinishPlayAnimation);
    }
    void Awake() override;
    /// Changes the object's active state only when it differs.
    void SetActive(bool value);
    /// Resets and sets the animator trigger "Win" or "Lose".
    void PlayAnimation(bool isWin);
    void FinishPlayAnimation();

    std::function<void()> OnFinishPlaying;
    /// The last stamp played, for tools and tests.
    bool lastWasWin = false;

private:
    engine::Handle<engine::Animator> animator;
};

}  // namespace OstrilonGame
