// Tests for Rect: which edges belong to a rect, and when two rects overlap.
#include "engine/math/rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
    const Rect r(1, 2, 4, 3);  // x in [1, 5), y in [2, 5)
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{1, 2}, true},  {{3, 3}, true},       {{4.999f, 4.999f}, true}, {{5, 3}, false},
                          {{3, 5}, false}, {{0.999f, 3}, false}, {{5, 5}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 2, 2);
    EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
    EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 0.5f, 0.5f}));  // inside
    EXPECT_TRUE(Rect(0.5f, 0.5f, 0.5f, 0.5f).Overlaps(r));
    EXPECT_FALSE(r.Overlaps({2, 0, 1, 1}));  // touching edge
    EXPECT_FALSE(r.Overlaps({0, -3, 2, 1}));
}

TEST(RectTest, MinMaxRectAndAccessors) {
    const Rect r = Rect::MinMaxRect(-1, 2, 3, 8);
    EXPECT_EQ(r, Rect(-1, 2, 4, 6));
    EXPECT_EQ(r.XMax(), 3.0f);
    EXPECT_EQ(r.YMax(), 8.0f);
    EXPECT_EQ(r.Center(), Vector2(1, 5));
    EXPECT_EQ(r.Size(), Vector2(4, 6));
    EXPECT_EQ(r.Position(), Vector2(-1, 2));
    EXPECT_TRUE(Rect::Approximately(r, {-1.000001f, 2, 4, 6}));
    EXPECT_FALSE(Rect::Approximately(r, {-1, 2, 4.1f, 6}));
}

}  // namespace
}  // namespace engine
