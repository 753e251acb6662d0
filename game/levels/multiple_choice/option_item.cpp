// MultipleChoice::OptionItem: an answer's text, its tap and its tint.
#include "game/levels/multiple_choice/option_item.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/ui/input_wrapper.h"

namespace MultipleChoice {

// Holds one answer card: Setup gives it an id and text, OnTap filters taps and passes the id on,
// and MarkResult colours it once the level has judged.
void OptionItem::Setup(int optionId, const std::string& text) {
    id = optionId;
    if (engine::TextLabel* label = content.Get()) label->text = text;
}

void OptionItem::MarkResult(bool right) {
    if (engine::SpriteRenderer* sr = card.Get()) sr->color = right ? rightColor : wrongColor;
}

void OptionItem::OnTap(const engine::TouchInfo& info) {
    (void)info;
    if (OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    const Level* owner = GetLevel();
    if (!owner || !owner->ProcessesTouch() || !processTouch || owner->HasResult()) return;
    // Calling an empty std::function throws, so a card without a listener ignores the tap.
    if (OptionTapEvent) OptionTapEvent(id);
}

}  // namespace MultipleChoice
