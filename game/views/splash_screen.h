// SplashScreen: the start-up splash: the logo fades in over the background with the brand sound, and
// everything fades out once the sound has ended.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/ui_image.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// A full-screen view on LOGO_LAYER. `logo`, `background` and the optional `sublogo` are its images
/// (children "Logo", "Background" and "SubLogo" unless set). Show and hide are timed here, not by an
/// animator. Main thread only.
class SplashScreen : public UIView {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("fadingTime", &SplashScreen::fadingTime)
            .Field("logo", &SplashScreen::logo)
            .Field("background", &SplashScreen::background)
            .Field("sublogo", &SplashScreen::sublogo);
    }
    void Awake() override;
    void OnLoaded() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    float LogoAlpha() const;
    float BackgroundAlpha() const;
    /// The player of the brand sound while it is kept (null before it started).
    engine::AudioSource* BrandSound() const;

    float fadingTime = 0.5f;
    engine::Handle<engine::UiImage> logo, background, sublogo;

private:
    engine::Task Show();
    engine::Task Hide();
    void Fade(engine::UiImage* image, float to);
    engine::Handle<engine::AudioSource> brand;
};

}  // namespace OstrilonGame
