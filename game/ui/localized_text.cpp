// LocalizedText: the look-up and the language-changed subscription.
#include "game/ui/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/localisation/localization.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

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

void LocalizedText::Refresh() {
    auto* label = GetComponent<engine::Text>();
    if (!label || textID.empty()) return;
    label->SetText(Localization::GetTextWithID(textID));
}

}  // namespace OstrilonGame
