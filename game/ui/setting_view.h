// SettingView: the settings pop-up: the sound and music switches, the language button and the build line.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// On OVERLAY, opened from the home screen. The switches show and change the sound system's choices
/// (the effects switch turns effects and ambience together) and save them at once; the language button
/// opens "UI/Views/Languages". Switches are the toggles "SFXAnimator" and "MusicAnimator" below the view
/// unless set. Main thread only.
class SettingView : public UIView {
public:
    static constexpr const char* LANGUAGES_VIEW = "UI/Views/Languages";
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("SFXAnimator", &SettingView::sfxSwitch)
            .Field("MusicAnimator", &SettingView::musicSwitch)
            .Field("debugInfo", &SettingView::debugInfo);
        b.Method("OnSFXTogglePressed", &SettingView::OnSFXTogglePressed)
            .Method("OnMusicTogglePressed", &SettingView::OnMusicTogglePressed)
            .Method("OnLanguageButtonPressed", &SettingView::OnLanguageButtonPressed);
    }

    void Awake() override;
    void OnLoaded() override;
    /// The switches' value-changed events: the channel follows the switch, and the choice is saved.
    void OnSFXTogglePressed();
    void OnMusicTogglePressed();
    void OnLanguageButtonPressed();

    engine::Handle<engine::Toggle> sfxSwitch, musicSwitch;
    engine::Handle<engine::Text> debugInfo;
};

}  // namespace OstrilonGame
