// Tests for Mathf: wrapping with negative input, angle differences, stepping without overshoot, rounding.
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(MathfTest, RepeatAndPingPongWrapNegativeInput) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {2.5f, 3.0f, 2.5f, 2.5f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
        {-7.5f, 3.0f, 1.5f, 1.5f}, {10.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f)
            << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f)
            << "PingPong(" << c.t << ", " << c.length << ")";
    }
    // Just below a multiple, rounding must not produce length itself.
    EXPECT_LT(Mathf::Repeat(-1e-7f, 360.0f), 360.0f);
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
    struct Case {
        float current, target, delta;
    };
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
                          {720, 45, 45},  {-30, 30, 60}, {90, 90, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << "DeltaAngle(" << c.current << ", " << c.target << ")";
    }
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(-9.5f, -10, 3), -10.0f);
}

TEST(MathfTest, InterpolationClampsWhereAdvertised) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
}

TEST(MathfTest, SmoothDampSettlesWithoutOvershootAndSurvivesPause) {
    float velocity = 0.0f;
    float value = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::INFINITY_F, 1.0f / 60.0f);
        highest = Mathf::Max(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(highest, 10.0f);

    // maxSpeed limits the step.
    velocity = 0.0f;
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 5.0f, 1.0f);
    EXPECT_LE(limited, 5.0f + 1e-4f);

    // A paused frame (deltaTime 0) at the target must not poison the velocity with 0 / 0.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, Mathf::INFINITY_F, 0.0f), 10.0f);
    EXPECT_FALSE(std::isnan(velocity));
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 10.0f, velocity, 0.3f, Mathf::INFINITY_F, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(MathfTest, ApproximatelyIsRelativeWithAFloorNearZero) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, RoundingAndSign) {
    struct Case {
        float v;
        int floor, ceil, round;
    };
    const Case cases[] = {{2.5f, 2, 3, 2},     {3.5f, 3, 4, 4},   {-2.5f, -3, -2, -2},
                          {-3.5f, -4, -3, -4}, {2.4f, 2, 3, 2},   {-2.6f, -3, -2, -3},
                          {0.5f, 0, 1, 0},     {-0.5f, -1, 0, 0}, {7.0f, 7, 7, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
    }
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
