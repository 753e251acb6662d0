// MultipleChoice::OptionItem: one answer card of a multiple-choice level.
#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/input/touch_listener.h"
#include "engine/math/color.h"
#include "game/levels/multiple_choice/choice_level.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace MultipleChoice {

/// An answer: shows its text in `content` and, when tapped (released over it, not over a widget) while
/// its level takes touches, sends its id through OptionTapEvent. MarkResult tints its card. Main thread
/// only.
class OptionItem : public LevelItem, public engine::TouchListener {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("content", &OptionItem::content)
            .Field("card", &OptionItem::card)
            .Field("rightColor", &OptionItem::rightColor)
            .Field("wrongColor", &OptionItem::wrongColor);
    }

    /// Sets the id and the text shown.
    void Setup(int optionId, const std::string& text);
    int ID() const { return id; }
    /// Tints the card: right or wrong.
    void MarkResult(bool right);

    void OnTap(const engine::TouchInfo& info) override;

    engine::Handle<engine::TextLabel> content;
    engine::Handle<engine::SpriteRenderer> card;
    engine::Color rightColor{0.55f, 0.9f, 0.55f, 1};
    engine::Color wrongColor{1, 0.55f, 0.55f, 1};
    std::function<void(int)> OptionTapEvent;

private:
    int id = -1;
};

}  // namespace MultipleChoice
