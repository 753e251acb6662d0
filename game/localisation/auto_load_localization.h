// The components that keep a label's text in step with the current language: AutoLoadLocalization (3D
// text labels in level scenes), AutoLoadLocalizationText (a plain widget label) and
// AutoLoadLocalizationUGUI (a widget label, with an argument and case options).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TextLabel;
class Text;
}  // namespace engine

namespace OstrilonGame {

/// Shared by the text components: refresh when enabled, subscribe to the language-changed event on the
/// first frame, unsubscribe when destroyed.
class LocalizedLabelBase : public engine::Component {
public:
    void OnEnable() override { Refresh(); }
    void Start() override;
    void OnDestroy() override;
    virtual void Refresh() = 0;

    std::string String_ID;

protected:
    /// The warning for an unset target label; the component then uses the label on its own object.
    void WarnMissingLabel() const;
    /// The looked-up text of String_ID; false when it is empty or blank (the label is then left as it is).
    bool Lookup(std::string& text) const;

private:
    uint64_t subscription = 0;
    bool subscribed = false;
};

/// Fills UpdateText (its own label when unset) with the text of String_ID, upper-cased when isUpperCase.
/// Main thread only.
class AutoLoadLocalization : public LocalizedLabelBase {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("String_ID", &AutoLoadLocalization::String_ID)
            .Field("UpdateText", &AutoLoadLocalization::UpdateText)
            .Field("isUpperCase", &AutoLoadLocalization::isUpperCase);
        b.Method("Refresh", &AutoLoadLocalization::Refresh);
    }

    void Refresh() override;

    engine::Handle<engine::TextLabel> UpdateText;
    bool isUpperCase = false;
};

/// Fills `content` (its own widget label when unset) with the text of String_ID. Main thread only.
class AutoLoadLocalizationText : public LocalizedLabelBase {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("String_ID", &AutoLoadLocalizationText::String_ID)
            .Field("content", &AutoLoadLocalizationText::content);
        b.Method("Refresh", &AutoLoadLocalizationText::Refresh);
    }

    void Refresh() override;

    engine::Handle<engine::Text> content;
};

/// Fills UpdateText (its own widget label when unset) with the text of String_ID: "{0}" replaced by
/// replaceText_0 when that is not empty, then upper case when isUpperCase, else title case of the
/// lower-cased text when toTitleCase. Main thread only.
class AutoLoadLocalizationUGUI : public LocalizedLabelBase {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("String_ID", &AutoLoadLocalizationUGUI::String_ID)
            .Field("UpdateText", &AutoLoadLocalizationUGUI::UpdateText)
            .Field("isUpperCase", &AutoLoadLocalizationUGUI::isUpperCase)
            .Field("toTitleCase", &AutoLoadLocalizationUGUI::toTitleCase)
            .Field("replaceText_0", &AutoLoadLocalizationUGUI::replaceText_0);
        b.Method("Refresh", &AutoLoadLocalizationUGUI::Refresh);
    }

    void Refresh() override;

    engine::Handle<engine::Text> UpdateText;
    bool isUpperCase = false;
    bool toTitleCase = false;
    std::string replaceText_0;
};

/// Registers the text and font components of labels with the component registry.
void RegisterLocalizationComponents();

}  // namespace OstrilonGame
