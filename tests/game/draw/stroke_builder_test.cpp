// The stroke rules on their own: the minimum distance and turn, sliding along a run, resuming after an
// obstacle.
#include "game/draw/stroke_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using DrawPuzzle3DGame::StrokeBuilder;
using engine::Vector3;
using Step = StrokeBuilder::Step;

TEST(StrokeBuilderTest, PointsNeedTheMinimumDistanceAndTurnElseTheLastOneSlides) {
    StrokeBuilder s;
    EXPECT_EQ(s.MoveTo({1, 0, 0}), Step::NONE);  // no stroke begun
    s.Begin();
    EXPECT_EQ(s.MoveTo({0.04f, 0, 0}), Step::NONE);  // within the minimum distance
    EXPECT_EQ(s.MoveTo({0.5f, 0, 0}), Step::FIRST_SEGMENT);
    // A turn of about 0.1 degree: the end slides on, 0.5 stays the committed point the turns count from.
    EXPECT_EQ(s.MoveTo({1.0f, 0.001f, 0}), Step::SLID);
    EXPECT_EQ(s.Points(), (std::vector<Vector3>{{0, 0, 0}, {1.0f, 0.001f, 0}}));
    EXPECT_EQ(s.MoveTo({1.5f, 0.5f, 0}), Step::ADDED);  // about 27 degrees from the committed segment
    EXPECT_EQ(s.Points(), (std::vector<Vector3>{{0, 0, 0}, {1.0f, 0.001f, 0}, {1.5f, 0.5f, 0}}));
    EXPECT_EQ(s.MoveTo({1.52f, 0.52f, 0}), Step::NONE);  // too close to the last committed point
    s.Clear();
    EXPECT_TRUE(s.Points().empty());
}

TEST(StrokeBuilderTest, AfterAnObstacleDrawingResumesOnlyAtTheVisibleEnd) {
    StrokeBuilder s;
    s.Begin();
    ASSERT_EQ(s.MoveTo({0.5f, 0, 0}), Step::FIRST_SEGMENT);
    ASSERT_EQ(s.MoveTo({0.9f, 0, 0}), Step::SLID);  // the visible end is at 0.9, the committed one at 0.5
    s.Block();
    EXPECT_EQ(s.MoveTo({0.9f, 1, 0}), Step::NONE);      // beyond the obstacle: nothing
    EXPECT_EQ(s.MoveTo({0.5f, 0.01f, 0}), Step::NONE);  // back at the committed point, not the visible end
    EXPECT_TRUE(s.IsBlocked());
    EXPECT_EQ(s.MoveTo({0.92f, 0, 0}), Step::NONE);  // at the visible end: unblocked, but not far enough yet
    EXPECT_FALSE(s.IsBlocked());
    // The visible end is now committed, so a turn from there adds a point instead of sliding it away.
    EXPECT_EQ(s.MoveTo({0.9f, 0.5f, 0}), Step::ADDED);
    EXPECT_EQ(s.Points(), (std::vector<Vector3>{{0, 0, 0}, {0.9f, 0, 0}, {0.9f, 0.5f, 0}}));
}

TEST(StrokeBuilderTest, ANewStrokeLiftsABlockButClearingDoesNot) {
    StrokeBuilder s;
    s.Block();
    s.Clear();
    EXPECT_TRUE(s.IsBlocked());
    s.Begin();
    EXPECT_FALSE(s.IsBlocked());
    EXPECT_EQ(s.Points(), std::vector<Vector3>{Vector3::Zero()});
    EXPECT_EQ(s.MoveTo({0, 0.3f, 0}), Step::FIRST_SEGMENT);
}

TEST(StrokeBuilderTest, TurnsNeedMoreThanHalfADegreeAndTwoRealDirections) {
    const float half = StrokeBuilder::MIN_ANGLE;
    struct Case {
        Vector3 a, b;
        bool turns;
    } cases[] = {
        {{1, 0, 0}, {1, 0, 0}, false},
        {{1, 0, 0}, {std::cos(half * 0.9f), std::sin(half * 0.9f), 0}, false},
        {{1, 0, 0}, {std::cos(half * 1.5f), std::sin(half * 1.5f), 0}, true},
        {{1, 0, 0}, {-1, 0, 0}, true},
        {{0, 0, 0}, {0, 1, 0}, false},
        {{1, 0, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrokeBuilder::Turns(c.a, c.b), c.turns) << c.b.x << "," << c.b.y;
}

}  // namespace
