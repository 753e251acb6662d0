// Tests for Matrix4x4: TRS against quaternion rotation, inverses, decomposition and the GL projections.
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Pose {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
    Matrix4x4 Trs() const { return Matrix4x4::TRS(pos, Quaternion::Euler(euler), scale); }
};

const Pose POSES[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
    {{-4, 0.5f, 9}, {80, -120, 45}, {2, 0.5f, 3}},
    {{0, -7, 2}, {90, 15, 0}, {1, 4, 1}},
    {{3, 3, 3}, {0, 0, 200}, {-1, 2, 1}},
};

TEST(Matrix4x4Test, ElementLayoutIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({5, 6, 7});
    EXPECT_EQ(t.Data()[12], 5.0f);
    EXPECT_EQ(t.Data()[13], 6.0f);
    EXPECT_EQ(t(2, 3), 7.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 5));
    EXPECT_EQ(t.Transpose()(3, 0), 5.0f);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
    const Vector3 p{1, -2, 0.5f};
    for (const Pose& pose : POSES) {
        const Matrix4x4 m = pose.Trs();
        const Vector3 expected = pose.pos + Quaternion::Euler(pose.euler) * Vector3::Scale(pose.scale, p);
        EXPECT_TRUE(Vector3::Approximately(m.MultiplyPoint(p), expected, 1e-4f));
        EXPECT_TRUE(Vector3::Approximately(m.MultiplyPoint3x4(p), expected, 1e-4f));
        EXPECT_TRUE(Vector3::Approximately(m.MultiplyVector(p), expected - pose.pos, 1e-4f));
        EXPECT_TRUE(Matrix4x4::Approximately(m, Matrix4x4::Translate(pose.pos) *
                                                    Matrix4x4::Rotate(Quaternion::Euler(pose.euler)) *
                                                    Matrix4x4::Scale(pose.scale)));
    }
}

TEST(Matrix4x4Test, ParentTimesChildMatchesQuaternionComposition) {
    // A child with uniform parent scale: the world rotation is parent * child.
    const Quaternion parentRot = Quaternion::Euler(30, 40, 50);
    const Quaternion childRot = Quaternion::Euler(-10, 90, 5);
    const Matrix4x4 world =
        Matrix4x4::TRS({1, 2, 3}, parentRot, {2, 2, 2}) * Matrix4x4::TRS({0, 1, 0}, childRot, Vector3::One());
    EXPECT_TRUE(
        Vector3::Approximately(world.GetPosition(), Vector3{1, 2, 3} + parentRot * Vector3{0, 2, 0}, 1e-5f));
    EXPECT_TRUE(Quaternion::Approximately(world.Rotation(), parentRot * childRot, 1e-5f));
    EXPECT_TRUE(Vector3::Approximately(world.LossyScale(), {2, 2, 2}, 1e-5f));
}

TEST(Matrix4x4Test, InverseUndoesTrs) {
    for (const Pose& pose : POSES) {
        const Matrix4x4 m = pose.Trs();
        EXPECT_TRUE(Matrix4x4::Approximately(m.Inverse() * m, Matrix4x4::Identity(), 1e-5f));
        EXPECT_TRUE(Matrix4x4::Approximately(m * m.Inverse(), Matrix4x4::Identity(), 1e-5f));
    }
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    EXPECT_TRUE(Matrix4x4::Approximately(projection.Inverse() * projection, Matrix4x4::Identity(), 1e-5f));
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, DecomposesTrsBackIntoItsParts) {
    for (const Pose& pose : POSES) {
        const Matrix4x4 m = pose.Trs();
        EXPECT_TRUE(Vector3::Approximately(m.GetPosition(), pose.pos));
        const Matrix4x4 rebuilt = Matrix4x4::TRS(m.GetPosition(), m.Rotation(), m.LossyScale());
        EXPECT_TRUE(Matrix4x4::Approximately(rebuilt, m, 1e-5f));
        if (pose.scale.x > 0) {
            EXPECT_TRUE(Quaternion::Approximately(m.Rotation(), Quaternion::Euler(pose.euler), 1e-5f));
            EXPECT_TRUE(Vector3::Approximately(m.LossyScale(), pose.scale, 1e-5f));
        }
    }
}

TEST(Matrix4x4Test, OrthoMapsTheViewBoxCornersToClipCorners) {
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 20);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? 6.0f : -4.0f, i & 2 ? 3.0f : -1.0f, i & 4 ? 20.0f : 0.5f};
        const Vector3 expected{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        EXPECT_TRUE(Vector3::Approximately(ortho.MultiplyPoint(corner), expected))
            << corner.x << ", " << corner.y << ", " << corner.z;
    }
    EXPECT_TRUE(Vector3::Approximately(ortho.MultiplyPoint({1, 1, 10.25f}), {0, 0, 0}));
}

TEST(Matrix4x4Test, PerspectiveLooksAlongPlusZ) {
    const float aspect = 2.0f;
    const Matrix4x4 proj = Matrix4x4::Perspective(90, aspect, 1, 11);
    EXPECT_TRUE(Vector3::Approximately(proj.MultiplyPoint({0, 0, 1}), {0, 0, -1}));
    EXPECT_TRUE(Vector3::Approximately(proj.MultiplyPoint({0, 0, 11}), {0, 0, 1}));
    // The top-right corner of the far plane: tan(45) * 11 high, twice that wide.
    EXPECT_TRUE(Vector3::Approximately(proj.MultiplyPoint({22, 11, 11}), {1, 1, 1}, 1e-4f));
    EXPECT_LT((proj * Vector4(0, 0, -5, 1)).w, 0.0f);  // behind the camera
}

}  // namespace
}  // namespace engine
