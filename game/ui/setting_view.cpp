// SettingView: switches bound to the sound system, the language button and the build line.
#include "game/ui/setting_view.h"

#include "engine/core/game_object.h"
#include "game/core/game_system.h"
#include "game/services/game_application.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

namespace {
template <typename T>
engine::Handle<T> Below(engine::GameObject& root, const char* name) {
    // The switches sit in rows of the panel; find them by name anywhere below the view.
    std::vector<engine::GameObject*> open{&root};
    while (!open.empty()) {
        engine::GameObject* o = open.back();
        open.pop_back();
        if (o->Name() == name) return engine::Handle<T>(o->GetComponent<T>());
        for (size_t i = 0; i < o->ChildCount(); ++i)
            open.push_back(&o->GetTransform().GetChild(i)->GetGameObject());
    }
    return {};
}
}  // namespace

void SettingView::Awake() {
    UIView::Awake();
    if (!sfxSwitch) sfxSwitch = Below<engine::Toggle>(GetGameObject(), "SFXAnimator");
    if (!musicSwitch) musicSwitch = Below<engine::Toggle>(GetGameObject(), "MusicAnimator");
    if (!debugInfo) debugInfo = Below<engine::Text>(GetGameObject(), "DebugInfo");
}

void SettingView::OnLoaded() {
    if (SoundSystem* sound = SoundSystem::Instance()) {
        if (engine::Toggle* t = sfxSwitch.Get()) t->SetIsOn(sound->IsSFXEnable(), false);
        if (engine::Toggle* t = musicSwitch.Get()) t->SetIsOn(sound->IsMusicEnable(), false);
    }
    if (engine::Text* info = debugInfo.Get()) {
        const std::string& build = Corvane::GameApplication::Instance().gameInfo.buildNumber;
        info->SetText("v1.0 - " + (build.empty() ? std::string("0") : build));
    }
}

void SettingView::OnSFXTogglePressed() {
    engine::Toggle* t = sfxSwitch.Get();
    SoundSystem* sound = SoundSystem::Instance();
    if (!t || !sound) return;
    sound->OnEnableSFX(t->IsOn());
    sound->OnEnableAmb(t->IsOn());
    sound->SaveSetting();
}

void SettingView::OnMusicTogglePressed() {
    engine::Toggle* t = musicSwitch.Get();
    SoundSystem* sound = SoundSystem::Instance();
    if (!t || !sound) return;
    sound->OnEnableMusic(t->IsOn());
    sound->SaveSetting();
}

void SettingView::OnLanguageButtonPressed() {
    if (auto* ui = UIManager::Instance()) ui->PushView(LANGUAGES_VIEW, UILayer::OVERLAY);
}

}  // namespace OstrilonGame
