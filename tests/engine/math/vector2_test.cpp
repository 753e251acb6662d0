// Tests for Vector2: signed angles in the plane, clamping, stepping and the 3D conversions.
#include "engine/math/vector2.h"

#include <gtest/gtest.h>

#include "engine/math/vector3.h"

namespace engine {
namespace {

TEST(Vector2Test, SignedAngleIsCounterClockwisePositive) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Up(), Vector2::Right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 0}), 180.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
}

TEST(Vector2Test, ClampMoveAndConvert) {
    EXPECT_TRUE(Vector2::Approximately(Vector2::ClampMagnitude({6, 8}, 5), {3, 4}));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 1}, 5), Vector2(0, 1));
    EXPECT_TRUE(Vector2::Approximately(Vector2::MoveTowards({0, 0}, {0, 10}, 5), {0, 5}));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2::FromVector3({1, 2, 3}), Vector2(1, 2));
}

}  // namespace
}  // namespace engine
