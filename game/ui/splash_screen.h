// SplashScreen: the start-up splash: the logo fades in over the background, and everything fades out.
#pragma once

#include "engine/core/task.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// A logical view: `logoAlpha` and `backgroundAlpha` stand for its images. Main thread only.
class SplashScreen : public UIView {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("fadingTime", &SplashScreen::fadingTime);
    }
    void OnLoaded() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    float fadingTime = 0.5f;
    float logoAlpha = 0;
    float backgroundAlpha = 1;

private:
    engine::Task Show();
    engine::Task Hide();
};

}  // namespace OstrilonGame
