// Meshes: validation of triangles and attributes, normals and bounds, and the built-in shapes' sizes.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

namespace {

using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

// Runs one set of checks over a table of shapes, so a new built-in shape needs just a row. The
// extents are half sizes measured from the centre: the capsule's {0.5, 1, 0.5} means 1 wide and 2
// tall.
TEST(MeshTest, BuiltInShapesHaveTheirDocumentedBoundsAndMatchingAttributes) {
    struct Case {
        const char* name;
        PrimitiveType type;
        Vector3 extents;
    } cases[] = {
        {"Cube", PrimitiveType::CUBE, {0.5f, 0.5f, 0.5f}},
        {"Sphere", PrimitiveType::SPHERE, {0.5f, 0.5f, 0.5f}},
        {"Capsule", PrimitiveType::CAPSULE, {0.5f, 1, 0.5f}},
        {"Cylinder", PrimitiveType::CYLINDER, {0.5f, 1, 0.5f}},
        {"Cone", PrimitiveType::CONE, {0.5f, 0.5f, 0.5f}},
        {"Quad", PrimitiveType::QUAD, {0.5f, 0.5f, 0}},
        {"Plane", PrimitiveType::PLANE, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        const auto& mesh = Mesh::Primitive(c.type);
        // Lookup by name and by type must hand back the same mesh object, not two equal copies.
        EXPECT_EQ(Mesh::FindPrimitive(c.name), mesh) << c.name;
        EXPECT_TRUE(Vector3::Approximately(mesh->GetBounds().extents, c.extents, 1e-4f)) << c.name;
        EXPECT_TRUE(Vector3::Approximately(mesh->GetBounds().center, Vector3::Zero(), 1e-4f)) << c.name;
        EXPECT_EQ(mesh->Normals().size(), mesh->Vertices().size()) << c.name;
        EXPECT_EQ(mesh->UV().size(), mesh->Vertices().size()) << c.name;
        EXPECT_FALSE(mesh->Triangles().empty()) << c.name;
        // Every normal points away from the centre (or along the flat shape's face).
        for (size_t i = 0; i < mesh->Vertices().size(); ++i) {
            Vector3 n = mesh->Normals()[i];
            EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f) << c.name;
            if (c.type != PrimitiveType::QUAD && c.type != PrimitiveType::PLANE) {
                // Since the bounds are centred on the origin, a vertex's position doubles as its
                // direction from the centre. A dot product near zero is accepted because a normal
                // may lie at right angles to that direction. Flat shapes are left out.
                EXPECT_GE(Vector3::Dot(n, mesh->Vertices()[i]), -1e-4f) << c.name << " vertex " << i;
            }
        }
    }
    EXPECT_EQ(Mesh::FindPrimitive("Teapot"), nullptr);
}

TEST(MeshTest, RejectsTrianglesAndAttributesThatDoNotFit) {
    auto mesh = Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Indices come in threes, so two of them cannot form a triangle.
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    // Three vertices allow indices 0 to 2, so 3 is out of range. Neither refused call may leave
    // indices behind.
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 3}));
    EXPECT_TRUE(mesh->Triangles().empty());
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}));
    EXPECT_FALSE(mesh->SetNormals({{0, 0, 1}}));
    EXPECT_FALSE(mesh->SetUV({{0, 0}, {1, 1}}));
    // One colour per vertex is accepted, which gives the later shrink something to drop.
    EXPECT_TRUE(mesh->SetColors({engine::Color::Red(), engine::Color::Red(), engine::Color::Red()}));
    // Fewer vertices drop the triangles and attributes that pointed past them.
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}});
    // The triangle used index 2, but two vertices leave only 0 and 1. The three colours no longer
    // match the count either.
    EXPECT_TRUE(mesh->Triangles().empty());
    EXPECT_TRUE(mesh->Colors().empty());
}

TEST(MeshTest, NormalsAndBoundsFollowTheVertices) {
    auto mesh = Mesh::Create();
    // The fourth vertex belongs to no triangle, yet it still stretches the bounds to x = 3, y = 2
    // and z = -1.
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {3, 2, -1}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2}));
    mesh->RecalculateNormals();
    // (0,1,0) x (1,0,0) = (0,0,-1): towards a default camera.
    EXPECT_TRUE(Vector3::Approximately(mesh->Normals()[0], {0, 0, -1}));
    EXPECT_TRUE(Vector3::Approximately(mesh->Normals()[3], Vector3::Zero()));  // in no triangle
    EXPECT_TRUE(Vector3::Approximately(mesh->GetBounds().Min(), {0, 0, -1}));
    EXPECT_TRUE(Vector3::Approximately(mesh->GetBounds().Max(), {3, 2, 0}));
    uint64_t before = mesh->Version();
    mesh->SetVertices({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    // The version has to rise on a vertex change; the size of the step is left open.
    EXPECT_GT(mesh->Version(), before);
    // No explicit bounds call is made after the change: the corners (1,1,1) and (3,3,3) must
    // already give the centre (2,2,2).
    EXPECT_TRUE(Vector3::Approximately(mesh->GetBounds().center, {2, 2, 2}));
}

}  // namespace
