// HintView: the overlay view a level opens to show its hint, as a text or as a picture.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "game/ui/ui_view.h"

namespace engine {
class GameObject;
class Transform;
class TextLabel;
class Text;
}  // namespace engine

namespace OstrilonGame {

/// Loaded from "UI/Views/Hint" on the overlay layer; closing it (its close button, OnClose) empties the
/// layer, which tells the level the hint is over. Main thread only.
class HintView : public UIView {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("hintContent", &HintView::hintContent)
            .Field("textObject", &HintView::textObject)
            .Field("popupContent", &HintView::popupContent);
    }

    void OnLoaded() override;
    /// Shows the text object with `content`.
    void SetContent(const std::string& content);
    /// Puts an instance of the template into popupContent.
    void SetVisualHint(const engine::TemplateRef& visual);

    /// The text shown, for tools and tests.
    const std::string& Content() const { return content; }

    engine::Handle<engine::Text> hintContent;
    engine::Handle<engine::GameObject> textObject;
    engine::Handle<engine::GameObject> popupContent;

private:
    std::string content;
};

}  // namespace OstrilonGame
