// Tests for Vector3: handedness, angles, clamping, stepping, projection.
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"

namespace engine {
namespace {

TEST(Vector3Test, CrossFollowsTheLeftHandedFrame) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(Vector3Test, AngleIsUnsignedAndSignedAngleMatchesAngleAxis) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},
        {{0, 1, 0}, {1, 0, 0}, 90},
        {{1, 0, 0}, {-1, 0, 0}, 180},
        {{2, 0, 0}, {5, 0, 0}, 0},
        {{1, 1, 0}, {0, 3, 0}, 45},
        {{0, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057296f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
    }
    // Positive signed angle about an axis is the turn AngleAxis makes with a positive angle.
    const Vector3 from{1, 0, 0};
    const Vector3 to = Quaternion::AngleAxis(70, Vector3::Up()) * from;
    EXPECT_NEAR(Vector3::SignedAngle(from, to, Vector3::Up()), 70.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(to, from, Vector3::Up()), -70.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Up(), Vector3::Forward()), 90.0f, 1e-4f);
}

TEST(Vector3Test, ClampMagnitudeAndMoveTowardsStopAtTheLimit) {
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10), Vector3(3, 4, 0));
    EXPECT_TRUE(Vector3::Approximately(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3::Zero(), 0), Vector3::Zero());

    const Vector3 target{10, 0, 0};
    EXPECT_TRUE(Vector3::Approximately(Vector3::MoveTowards({0, 0, 0}, target, 4), {4, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, target, 4), target);
    EXPECT_EQ(Vector3::MoveTowards(target, target, 4), target);
}

TEST(Vector3Test, NormalizedGivesZeroForTinyVectors) {
    EXPECT_TRUE(Vector3::Approximately(Vector3{0, 3, 4}.Normalized(), {0, 0.6f, 0.8f}));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
}

TEST(Vector3Test, ProjectionAndReflection) {
    const Vector3 v{2, 3, 4};
    EXPECT_TRUE(Vector3::Approximately(Vector3::Project(v, {0, 5, 0}), {0, 3, 0}));
    EXPECT_TRUE(Vector3::Approximately(Vector3::ProjectOnPlane(v, {0, 5, 0}), {2, 0, 4}));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(Vector3::Approximately(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
}

TEST(Vector3Test, SlerpTurnsAndScales) {
    const Vector3 mid = Vector3::Slerp({2, 0, 0}, {0, 4, 0}, 0.5f);
    EXPECT_NEAR(mid.Magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::Right()), 45.0f, 1e-4f);
    EXPECT_TRUE(Vector3::Approximately(Vector3::Slerp({2, 0, 0}, {0, 4, 0}, 1.5f), {0, 4, 0}));
}

}  // namespace
}  // namespace engine
