// The text components of labels: look-up, the argument, the case options and the language subscription.
#include "game/localisation/auto_load_localization.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/render/text_label.h"
#include "engine/ui/text.h"
#include "game/localisation/auto_load_font.h"
#include "game/localisation/localization.h"
#include "game/localisation/mirror_for_right_to_left.h"
#include "game/localisation/text_case.h"
#include "game/localisation/text_row.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

// Fills labels with the text of their key in the current language and refills them when the
// language changes. The base class handles the subscription and the look-up, while each derived
// Refresh finds its label, calls Lookup and writes the result with its own case or argument
// options. A failed look-up leaves the label's text as it was.
void LocalizedLabelBase::Start() {
    Refresh();  // again, for a label whose key was set after it was enabled
    if (EventListener* hub = EventListener::Instance()) {
        // Refresh is virtual, so the event reaches the derived version. The captured this pointer
        // must be removed in OnDestroy.
        subscription = hub->LanguageChangedEvents.Add([this] { Refresh(); });
        subscribed = true;
    }
}

void LocalizedLabelBase::OnDestroy() {
    if (!subscribed) return;
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents.Remove(subscription);
    // Makes a second call do nothing.
    subscribed = false;
}

void LocalizedLabelBase::WarnMissingLabel() const {
    engine::Log::Warning("[Corvane]", "Missing update text for object: " + GetGameObject().Name());
}

bool LocalizedLabelBase::Lookup(std::string& text) const {
    if (String_ID.empty()) return false;
    text = Localization::GetTextWithID(String_ID);
    // Text made only of spaces, tabs or line breaks counts as missing. The output string has been
    // overwritten by then, so callers must check the result before using it.
    return text.find_first_not_of(" \t\r\n") != std::string::npos;
}

void AutoLoadLocalization::Refresh() {
    // The label found here is kept, so the warning normally appears once; if the object has no
    // label, it repeats on every refresh.
    if (!UpdateText) {
        WarnMissingLabel();
        UpdateText = GetComponent<engine::TextLabel>();
    }
    engine::TextLabel* label = UpdateText.Get();
    std::string text;
    if (!label || !Lookup(text)) return;
    label->text = isUpperCase ? TextCase::ToUpper(text) : std::move(text);
}

void AutoLoadLocalizationText::Refresh() {
    if (!content) {
        WarnMissingLabel();
        content = GetComponent<engine::Text>();
    }
    engine::Text* label = content.Get();
    std::string text;
    // Checking the label first skips the look-up when there is nothing to fill.
    if (!label || !Lookup(text)) return;
    label->SetText(std::move(text));
}

void AutoLoadLocalizationUGUI::Refresh() {
    if (!UpdateText) {
        WarnMissingLabel();
        UpdateText = GetComponent<engine::Text>();
    }
    engine::Text* label = UpdateText.Get();
    std::string text;
    if (!label || !Lookup(text)) return;
    // With no argument set, "{0}" stays visible in the text.
    if (!replaceText_0.empty()) {
        // The search resumes after the inserted text, so an argument that itself contains "{0}"
        // cannot loop forever. With "12", "{0} of {0}" becomes "12 of {0}", and the search from
        // position 2 finds the second one at 6.
        for (size_t at = text.find("{0}"); at != std::string::npos;
             at = text.find("{0}", at + replaceText_0.size()))
            text.replace(at, 3, replaceText_0);
    }
    // Case is applied after the replacement, so the argument is changed too. Upper case wins when
    // both options are set.
    if (isUpperCase)
        text = TextCase::ToUpper(text);
    else if (toTitleCase)
        text = TextCase::ToTitle(text);
    label->SetText(std::move(text));
}

// The registered names are plain strings, so renaming a class does not change the name it is
// registered under.
void RegisterLocalizationComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AutoLoadLocalization>("OstrilonGame.AutoLoadLocalization");
    ComponentRegistry::Register<AutoLoadLocalizationText>("OstrilonGame.AutoLoadLocalizationText");
    ComponentRegistry::Register<AutoLoadLocalizationUGUI>("OstrilonGame.AutoLoadLocalizationUGUI");
    ComponentRegistry::Register<AutoLoadFont>("OstrilonGame.AutoLoadFont");
    ComponentRegistry::Register<AutoLoadFontUGUI>("OstrilonGame.AutoLoadFontUGUI");
    ComponentRegistry::Register<TextRow>("OstrilonGame.TextRow");
    ComponentRegistry::Register<MirrorForRightToLeft>("OstrilonGame.MirrorForRightToLeft");
}

}  // namespace OstrilonGame
