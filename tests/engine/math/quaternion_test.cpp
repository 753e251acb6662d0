// Tests for Quaternion: the Euler convention, round trips through Euler angles, and the rotation helpers.
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Euler angles are only defined modulo 360, so compare them through DeltaAngle.
void ExpectAnglesNear(const Vector3& actual, const Vector3& expected, float tol = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, tol)
            << "component " << i << " of (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
        EXPECT_GE(actual[i], 0.0f);
        EXPECT_LT(actual[i], 360.0f);
    }
}

// Two rotations agree when they move two independent axes to the same place.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-4f) {
    EXPECT_TRUE(Vector3::Approximately(a * Vector3::Forward(), b * Vector3::Forward(), tol));
    EXPECT_TRUE(Vector3::Approximately(a * Vector3::Up(), b * Vector3::Up(), tol));
}

TEST(QuaternionTest, EulerTurnsTheAxesTheWayLevelDataExpects) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, -90}, Vector3::Up(), Vector3::Right()},
        {{0, 180, 0}, Vector3::Right(), Vector3::Left()},
        // z first, then x, then y: Right -> Up (z) -> Forward (x) -> Right (y).
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
        // Up -> Left (z) -> Left (x) -> Forward (y).
        {{90, 90, 90}, Vector3::Up(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        const Vector3 got = Quaternion::Euler(c.euler) * c.in;
        EXPECT_TRUE(Vector3::Approximately(got, c.out))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ") gave (" << got.x << ", "
            << got.y << ", " << got.z << ")";
    }
}

TEST(QuaternionTest, EulerComposesYThenXThenZ) {
    const Quaternion composed = Quaternion::AngleAxis(20, Vector3::Up()) *
                                Quaternion::AngleAxis(10, Vector3::Right()) *
                                Quaternion::AngleAxis(30, Vector3::Forward());
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(10, 20, 30), composed));
    // The other order is a different rotation, so a swapped composition would be caught.
    const Quaternion swapped = Quaternion::AngleAxis(30, Vector3::Forward()) *
                               Quaternion::AngleAxis(10, Vector3::Right()) *
                               Quaternion::AngleAxis(20, Vector3::Up());
    EXPECT_FALSE(Quaternion::Approximately(Quaternion::Euler(10, 20, 30), swapped, 1e-3f));
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, -30}, {0, 0, 330}},       {{10, 20, 30}, {10, 20, 30}},   {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, 0}, {0, 0, 0}},           {{0, 360, 0}, {0, 0, 0}},       {{45, 400, 0}, {45, 40, 0}},
        {{89, 10, 20}, {89, 10, 20}},     {{-89, 10, 20}, {271, 10, 20}}, {{100, 0, 0}, {80, 180, 180}},
        {{0, 179.5f, 0}, {0, 179.5f, 0}}, {{30, 0, 180}, {30, 0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        ExpectAnglesNear(Quaternion::Euler(c.in).EulerAngles(), c.out);
    }
}

TEST(QuaternionTest, GimbalLockReadsBackCleanly) {
    // At x = +-90 only y - z (or y + z) is defined; the read back puts it all in y and z = 0.
    const Vector3 cases[] = {{90, 0, 0},    {90, 30, 0},  {90, 30, 40},
                             {-90, 30, 40}, {270, 0, 15}, {89.9999f, 10, 5}};
    for (const Vector3& in : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << in.x << ", " << in.y << ", " << in.z << ")");
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(std::isnan(e[i]));
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(e), q);
    }
    ExpectAnglesNear(Quaternion::Euler(90, 30, 40).EulerAngles(), {90, 350, 0});
    ExpectAnglesNear(Quaternion::Euler(-90, 30, 40).EulerAngles(), {270, 70, 0});
}

TEST(QuaternionTest, RandomAnglesRoundTripAsRotations) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
    }
    // Within a hair of x = +-90 the read back must switch branches without losing the rotation.
    std::uniform_real_distribution<float> hair(-0.01f, 0.01f);
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = Quaternion::Euler((i % 2 ? 90.0f : -90.0f) + hair(rng), angle(rng), angle(rng));
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q, 1e-5f);
    }
    // Away from gimbal lock the angles themselves come back.
    std::uniform_real_distribution<float> tame(-80.0f, 80.0f);
    for (int i = 0; i < 200; ++i) {
        const Vector3 e{tame(rng), tame(rng) * 2.0f, tame(rng) * 2.0f};
        ExpectAnglesNear(Quaternion::Euler(e).EulerAngles(), e, 2e-3f);
    }
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpKept) {
    const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, 0.5f, -1}};
    for (const Vector3& d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Vector3::Approximately(q * Vector3::Forward(), d.Normalized()));
        // Up stays in the plane of world up and the forward, on the upper side.
        const Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), d).Normalized()), 0.0f, 1e-5f);
        EXPECT_GT(up.y, 0.0f);
    }
    ExpectAnglesNear(Quaternion::LookRotation(Vector3::Right()).EulerAngles(), {0, 90, 0});
    ExpectAnglesNear(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()).EulerAngles(),
                     {0, 0, 270});
    // Degenerate inputs still give a rotation with the requested forward, or none at all.
    EXPECT_TRUE(
        Vector3::Approximately(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, FromToRotationIncludingOpposite) {
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{1, 2, 3}, {-3, 0, 1}},
                                {{0, 0, 1}, {0, 0, -2}},
                                {{1, 0, 0}, {-1, 0, 0}},
                                {{0, 1, 0}, {0, 5, 0}}};
    for (const auto& p : pairs) {
        const Vector3 got = Quaternion::FromToRotation(p[0], p[1]) * p[0].Normalized();
        EXPECT_TRUE(Vector3::Approximately(got, p[1].Normalized()));
    }
}

TEST(QuaternionTest, AngleIsUnsignedAndIgnoresSign) {
    const Quaternion a = Quaternion::Euler(0, 30, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), a), 30.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Identity()), 30.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, -300, 0)), 60.0f, 1e-3f);
    const Quaternion negated{-a.x, -a.y, -a.z, -a.w};
    EXPECT_FLOAT_EQ(Quaternion::Angle(a, negated), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 30.01f, 0)), 0.01f, 1e-4f);
}

TEST(QuaternionTest, SlerpAndRotateTowardsTakeTheShortWayAndStop) {
    const Quaternion from = Quaternion::Euler(0, 10, 0);
    const Quaternion to = Quaternion::Euler(0, 350, 0);
    ExpectAnglesNear(Quaternion::Slerp(from, to, 0.5f).EulerAngles(), {0, 0, 0});
    ExpectAnglesNear(Quaternion::Lerp(from, to, 0.5f).EulerAngles(), {0, 0, 0});
    ExpectAnglesNear(Quaternion::Slerp(from, to, 2.0f).EulerAngles(), {0, 350, 0});
    ExpectAnglesNear(Quaternion::SlerpUnclamped(from, to, 2.0f).EulerAngles(), {0, 330, 0});
    ExpectAnglesNear(Quaternion::RotateTowards(from, to, 5.0f).EulerAngles(), {0, 5, 0});
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 25.0f), to);
}

TEST(QuaternionTest, InverseAndAngleAxis) {
    const Quaternion q = Quaternion::Euler(10, 70, -40);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Vector3::Approximately(Quaternion::Inverse(q) * (q * v), v));

    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(75, Vector3{0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-4f);
    EXPECT_TRUE(Vector3::Approximately(axis, Vector3::Up()));
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis.SqrMagnitude(), 1.0f);
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

}  // namespace
}  // namespace engine
