// LocalizedText: the look-up, the language's font and the language-changed subscription.
#include "game/views/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/localisation/localization.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

void LocalizedText::OnEnable() {
    Refresh();
}

void LocalizedText::Start() {
    Refresh();
    if (EventListener* hub = EventListener::Instance()) {
        subscription = hub->LanguageChangedEvents.Add([this] { Refresh(); });
        subscribed = true;
    }
}

void LocalizedText::OnDestroy() {
    if (subscribed) {
        if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents.Remove(subscription);
    }
}

void LocalizedText::SetTextID(std::string id) {
    textID = std::move(id);
    Refresh();
}

void LocalizedText::Refresh() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    if (!fontKnown) {
        baseFont = label->font;
        fontKnown = true;
    }
    const Localization* localization = Localization::Instance();
    if (const LanguageInfo* info = localization ? localization->CurrentLanguageInfo() : nullptr) {
        if (baseFont == "Bold" && !info->OutlineMaterial.empty())
            label->font = info->OutlineMaterial;
        else if ((baseFont == "Default" || baseFont.empty()) && !info->RegularFont.empty())
            label->font = info->RegularFont;
    }
    if (textID.empty()) return;
    std::string text = Localization::GetTextWithID(textID);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    if (!replaceText_0.empty()) {
        for (size_t at = text.find("{0}"); at != std::string::npos;
             at = text.find("{0}", at + replaceText_0.size()))
            text.replace(at, 3, replaceText_0);
    }
    label->SetText(std::move(text));
}

}  // namespace OstrilonGame
