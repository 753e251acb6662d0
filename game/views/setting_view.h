// SettingView: the settings pop-up: sound and music switches, language, community chat, logout, credits,
// the build line, and the hidden debug entry tapped in Morse code on the two switches.
#pragma once

#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// On OVERLAY, opened from the home screen. The switches show and change the sound system's choices
/// (the effects switch turns effects and ambience together) and save them at once. Each effects tap is
/// a Morse dot and each music tap a dash: a letter is the symbols tapped within one second of its first
/// one, and the letters spelling the services' debug code switch debug mode on. Widgets are found below
/// the view by name unless set: "SFXAnimator", "MusicAnimator" (toggles), "DebugInfo", "LanguageName",
/// "CreditsText", "TextSizeName" (labels), "LanguageImage" (image), "DisconnectButton", "Credits", "Panel"
/// (objects); the panel grows by a row while the disconnect button shows. Main thread
/// only.
class SettingView : public UIView {
public:
    static constexpr const char* LANGUAGES_VIEW = "UI/Views/Languages";
    static constexpr const char* CREDITS_PATH = "Data/credits.txt";
    static constexpr float CHEAT_LETTER_TIME = 1.0f;
    static constexpr const char* CHEAT_ACTIVATED = "Cheat Activated";
    /// The panel's height with its rows, and the distance between rows (canvas units).
    static constexpr float PANEL_HEIGHT = 940;
    static constexpr float ROW_PITCH = 125;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("SFXAnimator", &SettingView::sfxSwitch)
            .Field("MusicAnimator", &SettingView::musicSwitch)
            .Field("debugInfo", &SettingView::debugInfo)
            .Field("languageImage", &SettingView::languageImage)
            .Field("languageName", &SettingView::languageName)
            .Field("creditsText", &SettingView::creditsText);
        b.Method("OnSFXTogglePressed", &SettingView::OnSFXTogglePressed)
            .Method("OnMusicTogglePressed", &SettingView::OnMusicTogglePressed)
            .Method("OnLanguageButtonPressed", &SettingView::OnLanguageButtonPressed)
            .Method("OnChatWithUsPressed", &SettingView::OnChatWithUsPressed)
            .Method("OnDisconnectButtonPressed", &SettingView::OnDisconnectButtonPressed)
            .Method("OnCreditsButtonPressed", &SettingView::OnCreditsButtonPressed)
            .Method("OnTextSizeButtonPressed", &SettingView::OnTextSizeButtonPressed)
            .Method("UpdateLanguage", &SettingView::UpdateLanguage);
    }

    void Awake() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    void Update() override;
    void LateUpdate() override;

    /// The switches' value-changed events: the channel flips, the choice is saved, a symbol is entered.
    void OnSFXTogglePressed();
    void OnMusicTogglePressed();
    void OnLanguageButtonPressed();
    /// Opens the community chat link (the remote configuration's, else the game data's).
    void OnChatWithUsPressed();
    /// Logs the social account out, only while logged in, and hides the button.
    void OnDisconnectButtonPressed();
    /// Shows or hides the credits panel.
    void OnCreditsButtonPressed();
    /// Steps the text size (normal, large, largest, normal...), keeps it and shows its name.
    void OnTextSizeButtonPressed();
    /// The language picture and name follow the current language on the next late frame.
    void UpdateLanguage() { isDirty = true; }

    /// International Morse code, '0' a dot and '1' a dash, for a–z and 0–9.
    static const std::map<std::string, char>& MorseCodeMap();
    const std::string& CurrentCheatWord() const { return currentCheatWord; }
    const std::string& CurrentCheatSignal() const { return currentCheatSignal; }

    engine::Handle<engine::Toggle> sfxSwitch, musicSwitch;
    engine::Handle<engine::Text> debugInfo, languageName, creditsText, textSizeName;
    engine::Handle<engine::UiImage> languageImage;

private:
    void AddCheatSignal(char symbol);
    void ShowTextSize();
    void CheckCheatLetter();

    engine::GameObject* disconnectBtn = nullptr;
    engine::GameObject* creditsPanel = nullptr;
    float cheatSignalTimer = 0;
    std::string currentCheatSignal;
    std::string currentCheatWord;
    bool isDirty = false;
    uint64_t languageSubscription = 0;
};

}  // namespace OstrilonGame
