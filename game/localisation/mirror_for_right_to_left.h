// MirrorForRightToLeft: a row of widgets (icon, label, switch) laid out left to right that swaps sides in
// right-to-left languages.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector2.h"

namespace engine {
class RectTransform;
}

namespace OstrilonGame {

/// On the parent widget: while the current language is written right to left, each child's rectangle is
/// mirrored across the parent's vertical centre line (anchors, pivot and x offset), so an icon on the left
/// goes to the right and a switch on the right to the left; in other languages the children keep their
/// authored places. Applied when enabled and whenever the language changes. Labels align themselves
/// (a start-aligned right-to-left text is aligned right by the text engine). Main thread only.
class MirrorForRightToLeft : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("Refresh", &MirrorForRightToLeft::Refresh);
    }

    void OnEnable() override { Refresh(); }
    void Start() override;
    void OnDestroy() override;
    void Refresh();
    bool IsMirrored() const { return mirrored; }

private:
    struct Authored {
        engine::Handle<engine::RectTransform> rect;
        engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    std::vector<Authored> authored;  // the children as the template placed them, taken once
    bool mirrored = false;
    uint64_t subscription = 0;
    bool subscribed = false;
};

}  // namespace OstrilonGame
