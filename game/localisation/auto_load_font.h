// AutoLoadFont and AutoLoadFontUGUI: a label's font (and a widget label's size) follow the current
// language.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/localisation/localization.h"

namespace engine {
class TextLabel;
class Text;
}  // namespace engine

namespace OstrilonGame {

/// The font a label takes in `info`: the outline (heavy) font for outlined labels when the language
/// has one, else its regular font; "" when the language names neither.
std::string LanguageFont(const LanguageInfo& info, bool isOutlineText);

/// On a 3D text label (questions and words in level scenes): the label takes the current language's
/// regular font, or its outline font when IsOutlineText, and its line spacing scaled by the language's
/// factor, when it becomes enabled and whenever the language changes. Nothing happens while no language
/// is loaded. Main thread only.
class AutoLoadFont : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("UpdateText", &AutoLoadFont::UpdateText).Field("IsOutlineText", &AutoLoadFont::IsOutlineText);
        b.Method("Refresh", &AutoLoadFont::Refresh);
    }

    void OnEnable() override { Refresh(); }
    void Start() override;
    void OnDestroy() override;
    void Refresh();

    /// Its own label when unset.
    engine::Handle<engine::TextLabel> UpdateText;
    bool IsOutlineText = false;

private:
    uint64_t subscription = 0;
    float authoredLineSpacing = -1;  // the label's own spacing, which the language's factor scales
};

/// As AutoLoadFont, on a widget label; then, when ShouldUpdateFontSize, its size is the current
/// language's size for the class `fontSize`. Main thread only.
class AutoLoadFontUGUI : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("UpdateText", &AutoLoadFontUGUI::UpdateText)
            .Field("IsOutlineText", &AutoLoadFontUGUI::IsOutlineText)
            .Enum("fontSize", &AutoLoadFontUGUI::fontSize,
                  {{"SUPER_LARGE", FONT_SIZE::SUPER_LARGE},
                   {"VERY_LARGE", FONT_SIZE::VERY_LARGE},
                   {"LARGE", FONT_SIZE::LARGE},
                   {"MEDIUM_LARGE", FONT_SIZE::MEDIUM_LARGE},
                   {"MEDIUM", FONT_SIZE::MEDIUM},
                   {"MEDIUM_SMALL", FONT_SIZE::MEDIUM_SMALL},
                   {"SMALL", FONT_SIZE::SMALL},
                   {"VERY_SMALL", FONT_SIZE::VERY_SMALL}})
            .Field("ShouldUpdateFontSize", &AutoLoadFontUGUI::ShouldUpdateFontSize);
        b.Method("Refresh", &AutoLoadFontUGUI::Refresh);
    }

    void OnEnable() override { Refresh(); }
    void Start() override;
    void OnDestroy() override;
    void Refresh();

    /// Its own label when unset.
    engine::Handle<engine::Text> UpdateText;
    bool IsOutlineText = false;
    FONT_SIZE fontSize = FONT_SIZE::MEDIUM;
    bool ShouldUpdateFontSize = true;

private:
    uint64_t subscription = 0;
    bool subscribed = false;
};

}  // namespace OstrilonGame
