// Focus order: the reading order of focus targets and the nearest target in an arrow's direction.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

/// An arrow direction on the screen (y up).
enum class FocusDirection { UP, DOWN, LEFT, RIGHT };

/// Reading order and spatial steps over screen rectangles (pixels, origin bottom-left). Pure functions,
/// any thread.
class FocusOrder {
public:
    /// Indices of `rects` in reading order: rows from the top down, each row from the left (or, when
    /// `rightToLeft`, from the right). A rectangle joins the row of the one above it when its centre lies
    /// within half that one's height of the row's first centre, so a row of buttons of unequal heights
    /// reads as one line.
    static std::vector<size_t> Reading(const std::vector<Rect>& rects, bool rightToLeft);

    /// The rectangle nearest to `from` in `direction`: among those whose near edge lies beyond `from`'s
    /// centre that way, the one with the least distance along the direction plus twice the sideways offset (a
    /// target straight ahead wins over a closer one far to the side). Empty when none lies that way.
    static std::optional<size_t> Nearest(const std::vector<Rect>& rects, const Rect& from,
                                         FocusDirection direction);
};

}  // namespace engine
