// Reading order of focus targets and the nearest one in a direction.
#include "engine/ui/focus_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

std::vector<size_t> FocusOrder::Reading(const std::vector<Rect>& rects, bool rightToLeft) {
    std::vector<size_t> byHeight(rects.size());
    std::iota(byHeight.begin(), byHeight.end(), size_t{0});
    // Top first; equal heights keep their given order so the result is stable.
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](size_t a, size_t b) { return rects[a].Center().y > rects[b].Center().y; });
    std::vector<size_t> out;
    out.reserve(rects.size());
    size_t rowStart = 0;
    while (rowStart < byHeight.size()) {
        const Rect& first = rects[byHeight[rowStart]];
        const float tolerance = first.height * 0.5f;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < byHeight.size() && first.Center().y - rects[byHeight[rowEnd]].Center().y <= tolerance)
            ++rowEnd;
        std::vector<size_t> row(byHeight.begin() + static_cast<std::ptrdiff_t>(rowStart),
                                byHeight.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        std::stable_sort(row.begin(), row.end(), [&](size_t a, size_t b) {
            const float ax = rects[a].Center().x, bx = rects[b].Center().x;
            return rightToLeft ? ax > bx : ax < bx;
        });
        out.insert(out.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return out;
}

std::optional<size_t> FocusOrder::Nearest(const std::vector<Rect>& rects, const Rect& from,
                                          FocusDirection direction) {
    const Vector2 origin = from.Center();
    std::optional<size_t> best;
    float bestScore = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        const Vector2 d = r.Center() - origin;
        // Ahead means the target's near edge lies past the origin's centre: a neighbour in the same row is
        // not "below" because it sits a few pixels lower.
        float along = 0, side = 0, edge = 0;
        switch (direction) {
            case FocusDirection::UP:
                along = d.y, side = d.x, edge = r.YMin() - origin.y;
                break;
            case FocusDirection::DOWN:
                along = -d.y, side = d.x, edge = origin.y - r.YMax();
                break;
            case FocusDirection::RIGHT:
                along = d.x, side = d.y, edge = r.XMin() - origin.x;
                break;
            case FocusDirection::LEFT:
                along = -d.x, side = d.y, edge = origin.x - r.XMax();
                break;
        }
        if (edge < 0 || along <= 0) continue;
        const float score = along + 2 * std::fabs(side);
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace engine
