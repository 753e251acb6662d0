// Internal to engine/text: where a shaped paragraph breaks into lines at a width.
#pragma once

#include <vector>

#include "engine/text/internal/text_shaper.h"

namespace engine {

/// Code points [start, end) of one line; [contentEnd, end) is trailing white space, which is not drawn
/// and takes no width.
struct LineRange {
    size_t start = 0, contentEnd = 0, end = 0;
    float width = 0;
};

/// Greedy breaking: after white space, and between CJK characters (not before closing punctuation). A
/// word wider than `maxWidth` is broken between clusters; every line holds at least one cluster.
/// `maxWidth` of 0 or less keeps the paragraph on one line. An empty paragraph gives one empty line.
std::vector<LineRange> BreakLines(const ShapedParagraph& paragraph, float maxWidth);

}  // namespace engine
