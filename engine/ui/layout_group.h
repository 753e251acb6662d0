// Layout groups: arrange child widgets in a column, a row or a grid, and report the size they need.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/ui/layout_source.h"

namespace engine {

class RectTransform;

/// Where children sit when they leave room: the row (upper, middle, lower) and column (left, centre,
/// right).
enum class ChildAlignment {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT
};

/// The base of the groups. Arrange runs in the canvas layout pass after the group's own rectangle is known
/// and sets each active child's anchors (top-left), anchored position and, where it controls them, size.
/// Main thread only.
class LayoutGroup : public Component, public LayoutSource {
public:
    /// Left, right, top, bottom, in canvas units.
    Vector4 padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UPPER_LEFT;

    virtual void Arrange() = 0;

protected:
    /// The active children with a rect transform, in sibling order.
    std::vector<RectTransform*> Children() const;
    /// Horizontal (0, 0.5, 1) and vertical (0 top, 0.5, 1 bottom) fractions of the alignment.
    Vector2 AlignmentFractions() const;
    /// Places a child's rectangle with its top-left corner at `topLeft` (x from the left edge, y down
    /// from the top edge of the group) and the given size.
    static void PlaceChild(RectTransform& child, Vector2 topLeft, Vector2 size);
};

/// A column (vertical) or a row (horizontal) of children, separated by `spacing`.
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool vertical) : vertical(vertical) {}
    /// Set children's size on the cross axis to the group's inner size, or on the main axis to share the
    /// room left.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool expandChildWidth = false;
    bool expandChildHeight = false;

    void Arrange() override;
    Vector2 PreferredSize(float availableWidth) const override;

private:
    bool vertical;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    template <typename B>
    static void Reflect(B& b);
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    template <typename B>
    static void Reflect(B& b);
};

/// Children in cells of `cellSize`, filled row by row from the top-left; `columns` > 0 fixes the column
/// count, otherwise as many fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    template <typename B>
    static void Reflect(B& b);

    Vector2 cellSize{100, 100};
    Vector2 cellSpacing;
    int columns = 0;

    void Arrange() override;
    Vector2 PreferredSize(float availableWidth) const override;

private:
    int ColumnCount(float innerWidth) const;
};

template <typename B>
void ReflectLayoutGroup(B& b) {
    b.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Enum("childAlignment", &LayoutGroup::childAlignment,
              {{"upperLeft", ChildAlignment::UPPER_LEFT},
               {"upperCenter", ChildAlignment::UPPER_CENTER},
               {"upperRight", ChildAlignment::UPPER_RIGHT},
               {"middleLeft", ChildAlignment::MIDDLE_LEFT},
               {"middleCenter", ChildAlignment::MIDDLE_CENTER},
               {"middleRight", ChildAlignment::MIDDLE_RIGHT},
               {"lowerLeft", ChildAlignment::LOWER_LEFT},
               {"lowerCenter", ChildAlignment::LOWER_CENTER},
               {"lowerRight", ChildAlignment::LOWER_RIGHT}});
}

template <typename B>
void ReflectLinear(B& b) {
    ReflectLayoutGroup(b);
    b.Field("controlChildWidth", &LinearLayoutGroup::controlChildWidth)
        .Field("controlChildHeight", &LinearLayoutGroup::controlChildHeight)
        .Field("expandChildWidth", &LinearLayoutGroup::expandChildWidth)
        .Field("expandChildHeight", &LinearLayoutGroup::expandChildHeight);
}

template <typename B>
void VerticalLayoutGroup::Reflect(B& b) {
    ReflectLinear(b);
}
template <typename B>
void HorizontalLayoutGroup::Reflect(B& b) {
    ReflectLinear(b);
}
template <typename B>
void GridLayoutGroup::Reflect(B& b) {
    ReflectLayoutGroup(b);
    b.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("cellSpacing", &GridLayoutGroup::cellSpacing)
        .Field("columns", &GridLayoutGroup::columns);
}

}  // namespace engine
