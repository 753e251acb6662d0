// The bar mesh of a stroke and its capsule chain.
#include "game/draw/mesh_generator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/draw/capsule_chain.h"

namespace {

using DrawPuzzle3DGame::CapsuleRun;
using DrawPuzzle3DGame::ComputeCapsuleRuns;
using DrawPuzzle3DGame::MeshGenerator;
using engine::Vector3;

constexpr float H = 0.075f;  // corner distance from the axis for a 0.15 bar

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(MeshGeneratorTest, StraightStrokeMakesOneSegmentOfThreeFaces) {
    std::shared_ptr<engine::Mesh> mesh;
    EXPECT_TRUE(MeshGenerator::Generate3DLine({{0, 0, 0}, {2, 0, 0}}, mesh, 0.15f));
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->Vertices().size(), 12u);
    ASSERT_EQ(mesh->Triangles().size(), 18u);
    ASSERT_EQ(mesh->Normals().size(), 12u);
    ASSERT_EQ(mesh->UV().size(), 12u);
    const auto& v = mesh->Vertices();
    const float d = H / std::sqrt(2.0f);
    // Left to right: face 0-3 is the top (up, spanning depth), 4-7 faces the viewer, 8-11 is the bottom.
    ExpectNear(v[0], {0, d, d});
    ExpectNear(v[1], {2, d, d});
    ExpectNear(v[2], {2, d, -d});
    ExpectNear(v[3], {0, d, -d});
    ExpectNear(v[6], {2, -d, -d});
    ExpectNear(v[10], {2, -d, d});
    for (int k = 0; k < 12; ++k) {
        const Vector3 expected = k < 4 ? Vector3::Up() : (k < 8 ? Vector3::Back() : Vector3::Down());
        ExpectNear(mesh->Normals()[size_t(k)], expected);
    }
    // The viewer's face winds clockwise as seen along +z; in our left-handed frame the cross product of a
    // clockwise triangle points back at the viewer.
    const Vector3 n = Vector3::Cross(v[5] - v[4], v[6] - v[4]);
    EXPECT_LT(n.z, 0);
    EXPECT_FLOAT_EQ(mesh->UV()[1].x, 2 / 0.15f);
    EXPECT_NEAR(mesh->GetBounds().extents.x, 1, 1e-5f);
}

TEST(MeshGeneratorTest, EverySegmentKeepsTheFullWidthToBothEndsAtSharpTurns) {
    std::shared_ptr<engine::Mesh> mesh;
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 2, 0}};
    MeshGenerator::Generate3DLine(points, mesh, 0.15f);
    const auto& v = mesh->Vertices();
    ASSERT_EQ(v.size(), 36u);
    ASSERT_EQ(mesh->Triangles().size(), 54u);
    for (size_t i = 0; i < 3; ++i) {
        const Vector3 dir = (points[i + 1] - points[i]).Normalized();
        for (size_t k = 0; k < 12; ++k) {
            // Start vertices (k % 4 of 0 and 3) sit around the segment's first point, end ones (1 and 2)
            // around its last, each H from it and square to the segment: no corner pinches the bar.
            const bool atEnd = k % 4 == 1 || k % 4 == 2;
            const Vector3 offset = v[12 * i + k] - points[i + (atEnd ? 1 : 0)];
            EXPECT_NEAR(offset.Magnitude(), H, 1e-4f) << "segment " << i << " vertex " << k;
            EXPECT_NEAR(Vector3::Dot(offset, dir), 0, 1e-4f) << "segment " << i << " vertex " << k;
        }
    }
    for (uint32_t index : mesh->Triangles())
        EXPECT_LT(index, 36u);
}

TEST(MeshGeneratorTest, FewerThanTwoPointsLeaveAGivenMeshEmpty) {
    std::shared_ptr<engine::Mesh> mesh;
    MeshGenerator::Generate3DLine({{0, 0, 0}, {1, 0, 0}}, mesh, 0.15f);
    auto same = mesh;
    EXPECT_FALSE(MeshGenerator::Generate3DLine({{0, 0, 0}}, mesh, 0.15f));
    EXPECT_EQ(mesh, same);
    EXPECT_TRUE(mesh->Vertices().empty());
    EXPECT_TRUE(mesh->Triangles().empty());
}

TEST(CapsuleChainTest, TwoPointStrokeIsOneCapsuleOverItsLength) {
    auto runs = ComputeCapsuleRuns({{1, 1, 0}, {4, 5, 0}});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[0].end, 1);
    EXPECT_FLOAT_EQ(runs[0].height, 5);
    ExpectNear(runs[0].center, {2.5f, 3, 0});
    ExpectNear(runs[0].direction, {0.6f, 0.8f, 0});
    EXPECT_TRUE(ComputeCapsuleRuns({{0, 0, 0}}).empty());
}

TEST(CapsuleChainTest, SharpTurnsGetOneCapsuleEachThatMeetAtTheCorners) {
    // A zigzag: every point turns by 90 degrees.
    std::vector<Vector3> zigzag{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}};
    auto runs = ComputeCapsuleRuns(zigzag);
    ASSERT_EQ(runs.size(), 4u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].start, int(i));
        EXPECT_EQ(runs[i].end, int(i) + 1);
        EXPECT_FLOAT_EQ(runs[i].height, 1);
        // No capsule cuts across a corner: each lies on its own segment.
        ExpectNear(runs[i].center, (zigzag[i] + zigzag[i + 1]) * 0.5f);
    }
}

TEST(CapsuleChainTest, NearlyStraightRunsMergeAndTheLastTurnKeepsItsOwnCapsule) {
    // Four segments within a degree of the first, then a last one turning away by 30 degrees; the points
    // are unevenly spaced, so the first capsule sits at the mean of its points, not between its ends.
    const float a = 0.5f * 3.14159265f / 180;
    std::vector<Vector3> points{{0, 0, 0}, {0.2f, 0, 0}};
    points.push_back(points.back() + Vector3(std::cos(a), std::sin(a), 0) * 1.0f);
    points.push_back(points.back() + Vector3(std::cos(2 * a), std::sin(2 * a), 0) * 0.1f);
    points.push_back(points.back() + Vector3(1, 0, 0) * 0.7f);
    points.push_back(points.back() + Vector3(std::cos(0.5236f), std::sin(0.5236f), 0));
    auto runs = ComputeCapsuleRuns(points);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[0].end, 4);
    Vector3 mean;
    for (int i = 0; i <= 4; ++i)
        mean += points[size_t(i)];
    ExpectNear(runs[0].center, mean / 5);
    EXPECT_GT(Vector3::Distance(runs[0].center, (points[0] + points[4]) * 0.5f), 0.05f);
    EXPECT_EQ(runs[1].start, 4);
    EXPECT_EQ(runs[1].end, 5);
}

TEST(CapsuleChainTest, AGentleCurveDriftingPastTheLimitStartsANewRun) {
    // One degree per point: the run ends where the drift from its first segment reaches 2.5 degrees.
    std::vector<Vector3> points{{0, 0, 0}};
    for (int i = 0; i < 8; ++i) {
        const float angle = float(i) * 3.14159265f / 180;
        points.push_back(points.back() + Vector3(std::cos(angle), std::sin(angle), 0));
    }
    auto runs = ComputeCapsuleRuns(points);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].end, 3);  // segments at 0, 1 and 2 degrees
    EXPECT_EQ(runs[1].start, 3);
    EXPECT_EQ(runs[1].end, 6);
    EXPECT_EQ(runs[2].end, 8);
}

}  // namespace
