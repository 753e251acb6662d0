// Tests for Vector4: homogeneous construction, clamped interpolation and length limits.
#include "engine/math/vector4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector4Test, HomogeneousPartsAndLengthLimits) {
    const Vector4 point(Vector3(1, 2, 3), 1);
    EXPECT_EQ(point, Vector4(1, 2, 3, 1));
    EXPECT_EQ(point.Xyz(), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4::Dot(point, {1, 1, 1, -6}), 0.0f);
    EXPECT_EQ(Vector4::Lerp(Vector4::Zero(), point, 2.0f), point);
    EXPECT_EQ(Vector4::LerpUnclamped(Vector4::Zero(), point, 2.0f), point * 2.0f);
    EXPECT_TRUE(
        Vector4::Approximately(Vector4::ClampMagnitude({2, 0, 0, 2}, 1), {0.70710678f, 0, 0, 0.70710678f}));
    EXPECT_EQ(Vector4::ClampMagnitude(point, 10), point);
    EXPECT_EQ(Vector4::MoveTowards(Vector4::Zero(), {0, 0, 0, 1}, 5), Vector4(0, 0, 0, 1));
    EXPECT_EQ(Vector4(0, 1e-6f, 0, 0).Normalized(), Vector4::Zero());
}

}  // namespace
}  // namespace engine
