// The text size setting: the kept step, its scale and its names.
#include "game/ui/text_size.h"

#include "engine/platform/preferences.h"
#include "engine/ui/text.h"

namespace OstrilonGame {

namespace {
// Reads NORMAL until Load or Set has run.
TextSize::Step current = TextSize::Step::NORMAL;
}  // namespace

TextSize::Step TextSize::Load() {
    const int kept = engine::Preferences::Default().GetInt(KEY, 0);
    // The bounds follow the enum: a kept 2 gives LARGEST, while 7 or -1 gives NORMAL. A new step
    // needs the upper bound raised too, or it would be lost on the next Load. The kept value
    // itself is not rewritten here.
    current = kept >= 0 && kept <= 2 ? static_cast<Step>(kept) : Step::NORMAL;
    engine::Text::SetSizeScale(Scale(current));
    return current;
}

void TextSize::Set(Step step) {
    current = step;
    engine::Text::SetSizeScale(Scale(step));
    // The step is kept as its number, so reordering the enum would change what already kept values
    // mean.
    engine::Preferences::Default().SetInt(KEY, static_cast<int>(step));
}

// Only computes the step: LARGE (1) gives LARGEST (2), and LARGEST wraps to NORMAL. The caller
// passes the result to Set to apply it.
TextSize::Step TextSize::Next(Step step) {
    return step == Step::LARGEST ? Step::NORMAL : static_cast<Step>(static_cast<int>(step) + 1);
}

TextSize::Step TextSize::Current() {
    return current;
}

const char* TextSize::Name(Step step) {
    switch (step) {
        case Step::LARGE:
            return "LARGE";
        case Step::LARGEST:
            return "LARGEST";
        default:
            return "NORMAL";
    }
}

const char* TextSize::LabelKey(Step step) {
    switch (step) {
        case Step::LARGE:
            return "UI_TEXT_SIZE_LARGE";
        case Step::LARGEST:
            return "UI_TEXT_SIZE_LARGEST";
        default:
            return "UI_TEXT_SIZE_NORMAL";
    }
}

float TextSize::Scale(Step step) {
    switch (step) {
        case Step::LARGE:
            return LARGE_SCALE;
        case Step::LARGEST:
            return LARGEST_SCALE;
        default:
            return 1.0f;
    }
}

}  // namespace OstrilonGame
