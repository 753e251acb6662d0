// HintView: filling the hint popup with a text or a picture.
#include "game/levels/hint_view.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/ui/text.h"

namespace OstrilonGame {

// Text given before this hook runs is kept: the text object is hidden only while content is still
// empty.
void HintView::OnLoaded() {
    if (auto* t = textObject.Get(); t && content.empty()) t->SetActive(false);
}

void HintView::SetContent(const std::string& text) {
    content = text;
    if (auto* t = textObject.Get()) t->SetActive(true);
    if (auto* label = hintContent.Get()) label->SetText(text);
}

// Creates nothing unless the template resolves and popupContent exists; the instance is parented
// to popupContent's transform.
void HintView::SetVisualHint(const engine::TemplateRef& visual) {
    auto source = visual.Get();
    engine::GameObject* parent = popupContent.Get();
    if (source && parent) engine::Instantiate(*source, &parent->GetTransform());
}

}  // namespace OstrilonGame
