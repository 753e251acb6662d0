// TextRow: labels that read as one line (a tappable word and the rest of its sentence) placed side by side
// in the current language's reading order.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace OstrilonGame {

/// On the parent of the labels, which are its children in reading order. When it becomes enabled and
/// whenever the language changes, the children's texts and fonts are refreshed first, then each child
/// with a centred text label is moved along the row's x axis so that the labels sit `spacing` world units
/// apart (touching in languages written without spaces), centred on the row as a whole: first on the
/// left in left-to-right languages, first on the right in right-to-left ones. With `fitHitAreas`, a child's
/// hit area gets the width of its text plus `spacing`, so a tap between two words reaches neither. While no
/// language is loaded the authored places stay. Main thread only.
class TextRow : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("spacing", &TextRow::spacing).Field("fitHitAreas", &TextRow::fitHitAreas);
        b.Method("Refresh", &TextRow::Refresh);
    }

    void OnEnable() override { Refresh(); }
    void Start() override;
    void OnDestroy() override;
    void Refresh();

    float spacing = 0.25f;
    bool fitHitAreas = true;

private:
    uint64_t subscription = 0;
    bool subscribed = false;
};

}  // namespace OstrilonGame
