// SplashScreen: the timed fades and the brand sound.
#include "game/ui/splash_screen.h"

#include "engine/core/time.h"
#include "game/sound/sound_system.h"

namespace OstrilonGame {

void SplashScreen::OnLoaded() {
    backgroundAlpha = 1;
    logoAlpha = 0;
}

void SplashScreen::PlayShowAnimation() {
    isActive = true;
    isInMenuTransision = true;
    StartTask(Show());
}

void SplashScreen::PlayHideAnimation() {
    isActive = false;
    isInMenuTransision = true;
    StartTask(Hide());
}

engine::Task SplashScreen::Show() {
    co_await engine::WaitSeconds(0.1);
    SoundSystem::Play(SoundIDs::SFX_SONIC_BRAND);
    co_await engine::WaitSeconds(fadingTime - 0.1);
    logoAlpha = 1;
    isInMenuTransision = false;
}

engine::Task SplashScreen::Hide() {
    // The brand sound is a log line for now, so there is nothing still playing to wait for.
    co_await engine::WaitSeconds(fadingTime);
    logoAlpha = 0;
    backgroundAlpha = 0;
    isInMenuTransision = false;
}

}  // namespace OstrilonGame
