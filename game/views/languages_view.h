// LanguagesView: one button per supported language; pressing another language switches to it at once.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// On OVERLAY, opened from the settings view ("UI/Views/Languages"). The buttons are copies of the
/// inactive template "LanguageButton" under "Content", named by language code, in the language data's
/// order, each showing the language's own name; the current language's button is highlighted. Pressing
/// another language loads it, raises the language-changed event before the frame is drawn, then closes
/// this view. With a scroll view around the content, the current language is scrolled into view once the
/// content is laid out. Main thread only.
class LanguagesView : public UIView {
public:
    static constexpr const char* CURRENT_SPRITE = "Art/ui/button_pill_green";
    static constexpr const char* OTHER_SPRITE = "Art/ui/button_pill_blue";

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
    }

    void OnLoaded() override;
    void LateUpdate() override;
    /// The press of a language button: nothing for the current language.
    void OnLanguagePressed(const std::string& code);

    /// The vertical scroll position (1 top, 0 bottom) that shows entry `index` of `count`.
    static float StartScrollOffset(size_t index, size_t count) {
        return count > 1 ? 1.0f - static_cast<float>(index) / static_cast<float>(count - 1) : 1.0f;
    }

private:
    float startOffset = 1;
    float contentHeight = -1;
    bool scrolled = false;
    bool switching = false;
};

}  // namespace OstrilonGame
