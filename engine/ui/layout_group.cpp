// Arranging children in columns, rows and grids, and the preferred sizes of the groups.
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    const GameObject& self = GetGameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject* child = self.Child(i);
        if (!child->ActiveSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::AlignmentFractions() const {
    const int i = static_cast<int>(childAlignment);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {topLeft.x + size.x * child.pivot.x, -topLeft.y - size.y * (1 - child.pivot.y)};
}

Vector2 LinearLayoutGroup::PreferredSize(float availableWidth) const {
    (void)availableWidth;
    const auto children = Children();
    float along = 0, across = 0;
    for (RectTransform* c : children) {
        const Vector2 p = PreferredSizeOf(c->GetGameObject());
        along += vertical ? p.y : p.x;
        across = std::max(across, vertical ? p.x : p.y);
    }
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    const float padX = padding.x + padding.y, padY = padding.z + padding.w;
    return vertical ? Vector2(across + padX, along + padY) : Vector2(along + padX, across + padY);
}

void LinearLayoutGroup::Arrange() {
    const auto children = Children();
    const RectTransform* own = GetComponent<RectTransform>();
    if (children.empty() || !own) return;
    const Vector2 inner(own->Size().x - padding.x - padding.y, own->Size().y - padding.z - padding.w);
    const int axis = vertical ? 1 : 0, cross = 1 - axis;
    const bool controlAlong = vertical ? controlChildHeight : controlChildWidth;
    const bool expandAlong = vertical ? expandChildHeight : expandChildWidth;
    const bool controlAcross = vertical ? controlChildWidth : controlChildHeight;

    std::vector<Vector2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        Vector2 p = PreferredSizeOf(c->GetGameObject(), vertical && controlAcross ? inner.x : -1);
        if (controlAcross) p[cross] = inner[cross];
        sizes.push_back(p);
        total += p[axis];
    }
    const float room = inner[axis] - total;
    if (controlAlong && expandAlong && room > 0) {
        for (auto& s : sizes)
            s[axis] += room / static_cast<float>(sizes.size());
        total = inner[axis];
    }
    const Vector2 align = AlignmentFractions();
    float offset = std::max(0.0f, inner[axis] - total) * align[axis];
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 topLeft(padding.x, padding.z);
        topLeft[axis] += offset;
        topLeft[cross] += (inner[cross] - sizes[i][cross]) * align[cross];
        PlaceChild(*children[i], topLeft, sizes[i]);
        offset += sizes[i][axis] + spacing;
    }
}

int GridLayoutGroup::ColumnCount(float innerWidth) const {
    if (columns > 0) return columns;
    const float step = cellSize.x + cellSpacing.x;
    return std::max(1, step > 0 ? static_cast<int>(std::floor((innerWidth + cellSpacing.x) / step)) : 1);
}

Vector2 GridLayoutGroup::PreferredSize(float availableWidth) const {
    const int n = static_cast<int>(Children().size());
    const RectTransform* own = GetComponent<RectTransform>();
    const float width = availableWidth >= 0 ? availableWidth : (own ? own->Size().x : 0);
    const int cols = ColumnCount(width - padding.x - padding.y);
    const int rows = (n + cols - 1) / cols;
    const int usedCols = std::min(n, cols);
    return {padding.x + padding.y + usedCols * cellSize.x + std::max(0, usedCols - 1) * cellSpacing.x,
            padding.z + padding.w + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
}

void GridLayoutGroup::Arrange() {
    const auto children = Children();
    const RectTransform* own = GetComponent<RectTransform>();
    if (children.empty() || !own) return;
    const Vector2 inner(own->Size().x - padding.x - padding.y, own->Size().y - padding.z - padding.w);
    const int n = static_cast<int>(children.size());
    const int cols = ColumnCount(inner.x);
    const int rows = (n + cols - 1) / cols;
    const int usedCols = std::min(n, cols);
    const Vector2 block(usedCols * cellSize.x + (usedCols - 1) * cellSpacing.x,
                        rows * cellSize.y + (rows - 1) * cellSpacing.y);
    const Vector2 align = AlignmentFractions();
    const Vector2 start(padding.x + std::max(0.0f, inner.x - block.x) * align.x,
                        padding.z + std::max(0.0f, inner.y - block.y) * align.y);
    for (int i = 0; i < n; ++i) {
        const Vector2 at(start.x + (i % cols) * (cellSize.x + cellSpacing.x),
                         start.y + (i / cols) * (cellSize.y + cellSpacing.y));
        PlaceChild(*children[i], at, cellSize);
    }
}

}  // namespace engine
