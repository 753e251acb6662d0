// LocalizedText: puts the translation of a text key on the Text label of its object, in the language's font.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace OstrilonGame {

/// Fills the label when enabled, on the first frame and again whenever the language changes (through
/// EventListener). The label's font follows the language too: a label laid out in "Bold" takes the
/// language's outline (heavy) font, one in "Default" its regular font; labels in other fonts keep them.
/// A key whose text is empty or blank leaves the label as it is. Main thread only.
class LocalizedText : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("textID", &LocalizedText::textID).Field("replaceText_0", &LocalizedText::replaceText_0);
        b.Method("Refresh", &LocalizedText::Refresh);
    }

    void Refresh();
    /// Shows another key at once.
    void SetTextID(std::string id);

    std::string textID;
    /// When not empty, "{0}" in the text is replaced by it.
    std::string replaceText_0;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    uint64_t subscription = 0;
    bool subscribed = false;
    bool fontKnown = false;
    std::string baseFont;  // the font the template gave, which picks regular or heavy
};

}  // namespace OstrilonGame
