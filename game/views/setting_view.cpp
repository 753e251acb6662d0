// SettingView: the switches bound to the sound system, the links, the credits and the Morse entry.
#include "game/views/setting_view.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/platform/browser.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_system.h"
#include "game/localisation/localization.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/social/fb_manager.h"
#include "game/sound/sound_system.h"
#include "game/ui/event_listener.h"
#include "game/ui/text_size.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

namespace {
engine::GameObject* FindBelow(engine::GameObject& root, const char* name) {
    // The widgets sit in rows of the panel; find them by name anywhere below the view.
    std::vector<engine::GameObject*> open{&root};
    while (!open.empty()) {
        engine::GameObject* o = open.back();
        open.pop_back();
        if (o->Name() == name) return o;
        for (size_t i = 0; i < o->ChildCount(); ++i)
            open.push_back(&o->GetTransform().GetChild(i)->GetGameObject());
    }
    return nullptr;
}

template <typename T>
engine::Handle<T> Below(engine::GameObject& root, const char* name) {
    engine::GameObject* o = FindBelow(root, name);
    return o ? engine::Handle<T>(o->GetComponent<T>()) : engine::Handle<T>();
}
}  // namespace

const std::map<std::string, char>& SettingView::MorseCodeMap() {
    static const std::map<std::string, char> map = {
        {"01", 'a'},    {"1000", 'b'},  {"1010", 'c'},  {"100", 'd'},   {"0", 'e'},     {"0010", 'f'},
        {"110", 'g'},   {"0000", 'h'},  {"00", 'i'},    {"0111", 'j'},  {"101", 'k'},   {"0100", 'l'},
        {"11", 'm'},    {"10", 'n'},    {"111", 'o'},   {"0110", 'p'},  {"1101", 'q'},  {"010", 'r'},
        {"000", 's'},   {"1", 't'},     {"001", 'u'},   {"0001", 'v'},  {"011", 'w'},   {"1001", 'x'},
        {"1011", 'y'},  {"1100", 'z'},  {"01111", '1'}, {"00111", '2'}, {"00011", '3'}, {"00001", '4'},
        {"00000", '5'}, {"10000", '6'}, {"11000", '7'}, {"11100", '8'}, {"11110", '9'}, {"11111", '0'}};
    return map;
}

void SettingView::Awake() {
    UIView::Awake();
    engine::GameObject& root = GetGameObject();
    if (!sfxSwitch) sfxSwitch = Below<engine::Toggle>(root, "SFXAnimator");
    if (!musicSwitch) musicSwitch = Below<engine::Toggle>(root, "MusicAnimator");
    if (!debugInfo) debugInfo = Below<engine::Text>(root, "DebugInfo");
    if (!languageName) languageName = Below<engine::Text>(root, "LanguageName");
    if (!languageImage) languageImage = Below<engine::UiImage>(root, "LanguageImage");
    if (!creditsText) creditsText = Below<engine::Text>(root, "CreditsText");
    if (!textSizeName) textSizeName = Below<engine::Text>(root, "TextSizeName");
    disconnectBtn = FindBelow(root, "DisconnectButton");
    creditsPanel = FindBelow(root, "Credits");
}

void SettingView::OnLoaded() {
    FBManager* social = FBManager::Instance();
    const bool loggedIn = social && social->IsLoggedIn();
    if (disconnectBtn) disconnectBtn->SetActive(loggedIn);
    // The disconnect button takes the row below the text size: the panel grows to hold it.
    if (engine::GameObject* panel = FindBelow(GetGameObject(), "Panel")) {
        if (auto* rt = panel->GetComponent<engine::RectTransform>())
            rt->sizeDelta.y = PANEL_HEIGHT + (loggedIn ? ROW_PITCH : 0);
    }
    if (creditsPanel) creditsPanel->SetActive(false);
    isDirty = true;
    if (EventListener* hub = EventListener::Instance())
        languageSubscription = hub->LanguageChangedEvents.Add([this] { UpdateLanguage(); });
    currentCheatWord.clear();
    currentCheatSignal.clear();
    cheatSignalTimer = 0;
    if (SoundSystem* sound = SoundSystem::Instance()) {
        if (engine::Toggle* t = sfxSwitch.Get()) t->SetIsOn(sound->IsSFXEnable(), false);
        if (engine::Toggle* t = musicSwitch.Get()) t->SetIsOn(sound->IsMusicEnable(), false);
    }
    if (engine::Text* info = debugInfo.Get()) {
        const Corvane::GameInfo& game = Corvane::GameApplication::Instance().gameInfo;
        info->SetText("v" + game.buildVersion + " - " +
                      (game.buildNumber.empty() ? std::string("0") : game.buildNumber));
    }
}

void SettingView::OnUnloaded() {
    if (!languageSubscription) return;
    if (EventListener* hub = EventListener::Instance())
        hub->LanguageChangedEvents.Remove(languageSubscription);
    languageSubscription = 0;
}

void SettingView::Update() {
    if (currentCheatSignal.empty()) return;
    cheatSignalTimer += engine::Time::UnscaledDeltaTime();
    if (cheatSignalTimer >= CHEAT_LETTER_TIME) CheckCheatLetter();
}

void SettingView::LateUpdate() {
    if (!isDirty) return;
    isDirty = false;
    const Localization* localization = Localization::Instance();
    const LanguageInfo* info = localization ? localization->CurrentLanguageInfo() : nullptr;
    if (!info) return;
    if (engine::UiImage* image = languageImage.Get(); image && !info->languageSprite.empty()) {
        image->sprite = info->languageSprite;
        image->SetNativeSize();
    }
    if (engine::Text* name = languageName.Get()) name->SetText(info->displayName);
    ShowTextSize();
}

void SettingView::ShowTextSize() {
    if (engine::Text* name = textSizeName.Get())
        name->SetText(Localization::GetTextWithID(TextSize::LabelKey(TextSize::Current())));
}

void SettingView::OnTextSizeButtonPressed() {
    TextSize::Set(TextSize::Next(TextSize::Current()));
    ShowTextSize();
}

void SettingView::AddCheatSignal(char symbol) {
    currentCheatSignal += symbol;
    if (currentCheatSignal.size() == 1) cheatSignalTimer = 0;
    if (currentCheatSignal.size() >= 6) {
        // No Morse letter is this long: start over.
        currentCheatWord.clear();
        currentCheatSignal.clear();
        cheatSignalTimer = 0;
    }
}

void SettingView::CheckCheatLetter() {
    cheatSignalTimer = 0;
    auto& services = Corvane::GameApplication::Instance();
    const std::string& code = services.debugCode;
    auto letter = MorseCodeMap().find(currentCheatSignal);
    currentCheatSignal.clear();
    if (letter == MorseCodeMap().end()) {
        currentCheatWord.clear();
        return;
    }
    currentCheatWord += letter->second;
    const size_t at = currentCheatWord.size() - 1;
    if (currentCheatWord.size() > code.size() || code[at] != currentCheatWord[at]) {
        currentCheatWord.clear();
        return;
    }
    if (currentCheatWord != code) return;
    services.EnableDebugMode();
    currentCheatWord.clear();
    if (engine::Text* info = debugInfo.Get()) info->SetText(CHEAT_ACTIVATED);
    GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::Success);
    SoundSystem::Play(SoundIDs::SFX_SUCCESS);
}

void SettingView::OnSFXTogglePressed() {
    AddCheatSignal('0');
    SoundSystem* sound = SoundSystem::Instance();
    if (!sound) return;
    const bool enable = !sound->IsSFXEnable();
    sound->OnEnableSFX(enable);
    sound->OnEnableAmb(enable);
    sound->SaveSetting();
    if (engine::Toggle* t = sfxSwitch.Get()) t->SetIsOn(enable, false);
}

void SettingView::OnMusicTogglePressed() {
    AddCheatSignal('1');
    SoundSystem* sound = SoundSystem::Instance();
    if (!sound) return;
    const bool enable = !sound->IsMusicEnable();
    sound->OnEnableMusic(enable);
    if (engine::Toggle* t = musicSwitch.Get()) t->SetIsOn(enable, false);
    sound->SaveSetting();
}

void SettingView::OnLanguageButtonPressed() {
    if (auto* ui = UIManager::Instance()) ui->PushView(LANGUAGES_VIEW, UILayer::OVERLAY);
}

void SettingView::OnChatWithUsPressed() {
    const std::string& link = GameSystem::Instance().DiscordLink();
    if (link.empty() || !engine::Browser::Open(link))
        Corvane::Logger::Warning("the community chat link cannot be opened: \"" + link + "\"");
}

void SettingView::OnDisconnectButtonPressed() {
    FBManager* social = FBManager::Instance();
    if (!social || !social->IsLoggedIn()) return;
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    social->Logout();
    if (disconnectBtn) disconnectBtn->SetActive(false);
}

void SettingView::OnCreditsButtonPressed() {
    if (!creditsPanel) return;
    const bool show = !creditsPanel->ActiveSelf();
    if (show) {
        if (engine::Text* text = creditsText.Get(); text && text->text.empty()) {
            auto credits = engine::Resources::LoadText(CREDITS_PATH);
            text->SetText(credits ? *credits : std::string());
        }
    }
    creditsPanel->SetActive(show);
}

}  // namespace OstrilonGame
