// Localization stand-in: language code kept in the preferences store, texts are their keys.
#include "game/localisation/localization.h"

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

std::string Localization::CurrentLanguageCode() {
    return instance ? instance->languageCode : "EN";
}

void Localization::Initialize() {
    languageCode = engine::Preferences::Default().GetString("language", "EN");
    if (languageCode.empty()) languageCode = "EN";
    initialized = true;
    engine::Log::Info(TAG, "Language: " + languageCode);
}

void Localization::SetLanguage(std::string_view code) {
    if (code.empty() || code == languageCode) return;
    languageCode = std::string(code);
    engine::Preferences::Default().SetString("language", languageCode);
    if (auto* hub = EventListener::Instance()) hub->DispatchLanguageChanged();
}

}  // namespace OstrilonGame
