// AutoLoadFont, AutoLoadFontUGUI: the language's fonts and sizes on labels, refreshed on language change.
#include "game/localisation/auto_load_font.h"

#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "engine/ui/text.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

namespace {
// Applies the current language's font, and its spacing or size, to a label. Both components
// refresh on enable, on start and on each language-changed event, and drop their subscription when
// destroyed. Each refresh goes through the helper here, which yields null until localization is
// initialized, so labels keep their look until then.
const LanguageInfo* LoadedLanguage() {
    const Localization* localization = Localization::Instance();
    return localization && localization->IsInitialized() ? localization->CurrentLanguageInfo() : nullptr;
}
}  // namespace

std::string LanguageFont(const LanguageInfo& info, bool isOutlineText) {
    // An outlined label falls back to the regular font when the language has no outline entry.
    if (isOutlineText && !info.OutlineMaterial.empty()) return info.OutlineMaterial;
    return info.RegularFont;
}

void AutoLoadFont::Start() {
    Refresh();
    // The callback holds a bare this pointer, so OnDestroy has to remove it.
    if (EventListener* hub = EventListener::Instance())
        subscription = hub->LanguageChangedEvents.Add([this] { Refresh(); });
}

void AutoLoadFont::OnDestroy() {
    if (!subscription) return;
    // The hub is looked up again because it may already be gone at this point.
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents.Remove(subscription);
}

void AutoLoadFont::Refresh() {
    const LanguageInfo* info = LoadedLanguage();
    if (!info) return;
    if (!UpdateText) UpdateText = GetComponent<engine::TextLabel>();
    engine::TextLabel* label = UpdateText.Get();
    if (!label) return;
    std::string font = LanguageFont(*info, IsOutlineText);
    // An empty name keeps the font the label already has.
    if (!font.empty()) label->font = std::move(font);
    // The label's own spacing is captured once, with -1 meaning not yet. Scaling the current value
    // instead would compound: a factor of 1.2 on 1.0 gives 1.2, then 1.44 on the next refresh.
    if (authoredLineSpacing < 0) authoredLineSpacing = label->lineSpacing;
    label->lineSpacing = authoredLineSpacing * info->lineSpacing;
}

void AutoLoadFontUGUI::Start() {
    Refresh();
    // The widget hub lives in the scene "game"; views are made after it.
    if (EventListener* hub = EventListener::Instance()) {
        subscription = hub->LanguageChangedEvents.Add([this] { Refresh(); });
        // A separate flag records the subscription, so OnDestroy does not depend on the value of
        // the id.
        subscribed = true;
    }
}

void AutoLoadFontUGUI::OnDestroy() {
    if (!subscribed) return;
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents.Remove(subscription);
}

void AutoLoadFontUGUI::Refresh() {
    const LanguageInfo* info = LoadedLanguage();
    if (!info) return;
    if (!UpdateText) UpdateText = GetComponent<engine::Text>();
    engine::Text* label = UpdateText.Get();
    if (!label) return;
    std::string font = LanguageFont(*info, IsOutlineText);
    if (!font.empty()) label->font = std::move(font);
    // The size is replaced outright, not scaled, so repeated refreshes need no stored original.
    if (ShouldUpdateFontSize) label->fontSize = static_cast<float>(info->GetSize(fontSize));
}

}  // namespace OstrilonGame
