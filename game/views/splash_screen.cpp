// SplashScreen: the timed fades and the brand sound.
#include "game/views/splash_screen.h"

#include "engine/anim/tween.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_image.h"
#include "game/sound/sound_system.h"

namespace OstrilonGame {

namespace {
engine::Handle<engine::UiImage> Child(engine::GameObject& root, const char* name) {
    engine::GameObject* o = root.Find(name);
    return engine::Handle<engine::UiImage>(o ? o->GetComponent<engine::UiImage>() : nullptr);
}
void SetAlpha(engine::UiImage* image, float a) {
    if (image) image->color.a = a;
}
}  // namespace

void SplashScreen::Awake() {
    UIView::Awake();
    if (!logo) logo = Child(GetGameObject(), "Logo");
    if (!background) background = Child(GetGameObject(), "Background");
    if (!sublogo) sublogo = Child(GetGameObject(), "SubLogo");
}

void SplashScreen::OnLoaded() {
    SetAlpha(background.Get(), 1);
    SetAlpha(logo.Get(), 0);
    SetAlpha(sublogo.Get(), 0);
}

float SplashScreen::LogoAlpha() const {
    engine::UiImage* image = logo.Get();
    return image ? image->color.a : 0;
}

float SplashScreen::BackgroundAlpha() const {
    engine::UiImage* image = background.Get();
    return image ? image->color.a : 0;
}

engine::AudioSource* SplashScreen::BrandSound() const {
    return brand.Get();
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

void SplashScreen::Fade(engine::UiImage* image, float to) {
    if (!image) return;
    float from = image->color.a;
    engine::Handle<engine::UiImage> h(image);
    engine::Tween::Run(
        *this, fadingTime, engine::EaseType::LINEAR,
        [h, from, to](float t) {
            if (engine::UiImage* i = h.Get()) i->color.a = from + (to - from) * t;
        },
        true);
}

engine::Task SplashScreen::Show() {
    Fade(logo.Get(), 1);
    Fade(sublogo.Get(), 1);
    co_await engine::WaitRealSeconds(0.1);
    if (SoundSystem* sound = SoundSystem::Instance())
        brand = engine::Handle<engine::AudioSource>(sound->PlaySFX(SoundIDs::SFX_SONIC_BRAND));
    co_await engine::WaitRealSeconds(fadingTime - 0.1);
    isInMenuTransision = false;
}

engine::Task SplashScreen::Hide() {
    // Popping the splash never cuts the brand sound short. The clip's length in the engine's real time bounds
    // the wait: headless frames outrun the sound device, and the splash must not stay over the game there.
    engine::Handle<engine::AudioSource> sound = brand;
    const double until =
        engine::Time::RealtimeSinceStartupD() + (sound && sound->Clip() ? sound->Clip()->Length() : 0.0);
    engine::WaitUntil ended([sound, until] {
        SoundSystem* system = SoundSystem::Instance();
        return !sound || !system || !system->IsPlaying(sound.Get()) ||
               engine::Time::RealtimeSinceStartupD() >= until;
    });
    co_await ended;
    Fade(logo.Get(), 0);
    Fade(background.Get(), 0);
    Fade(sublogo.Get(), 0);
    co_await engine::WaitRealSeconds(fadingTime);
    isInMenuTransision = false;
}

}  // namespace OstrilonGame
