// AutoLoadLocalization: the look-up, upper-casing and the language-changed subscription.
#include "game/localisation/auto_load_localization.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "game/localisation/localization.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

void AutoLoadLocalization::Awake() {
    if (!UpdateText) UpdateText = GetComponent<engine::TextLabel>();
    Refresh();
    if (EventListener* hub = EventListener::Instance())
        subscription = hub->LanguageChangedEvents.Add([this] { Refresh(); });
}

void AutoLoadLocalization::OnDestroy() {
    if (!subscription) return;
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents.Remove(subscription);
}

void AutoLoadLocalization::Refresh() {
    engine::TextLabel* label = UpdateText.Get();
    if (!label || String_ID.empty()) return;
    std::string text = Localization::GetTextWithID(String_ID);
    if (isUpperCase) {
        // ASCII only: other scripts keep their letters.
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    label->text = std::move(text);
}

}  // namespace OstrilonGame
