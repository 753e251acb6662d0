// Run-time meshes (vertices, normals, triangles, optional colours and UVs, bounds) and the built-in shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

/// An axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
};

enum class PrimitiveType { CUBE, SPHERE, CAPSULE, CYLINDER, CONE, QUAD, PLANE };

/// Triangle mesh. Shared ownership (std::shared_ptr); renderers upload it again when Version() changes.
/// Triangles are index triples in any winding: renderers draw both faces, so open shapes stay visible.
/// Main thread only.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    static std::shared_ptr<Mesh> Create() { return std::make_shared<Mesh>(); }

    /// Shared built-in shapes, each fitting a unit box except where noted: Cube (side 1), Sphere
    /// (diameter 1), Capsule and Cylinder (diameter 1, height 2, along y), Cone (base diameter 1 at
    /// y = -0.5, tip at y = 0.5), Quad (1 x 1 in the xy plane facing -z, towards a default camera), Plane
    /// (10 x 10 in the xz plane facing +y).
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
    /// The built-in shape by name ("Cube", "Sphere", ...), or nullptr.
    static std::shared_ptr<Mesh> FindPrimitive(std::string_view name);

    /// Replaces the vertices and drops the triangles, normals, colours and UVs if their count no longer
    /// matches, then recalculates the bounds.
    void SetVertices(std::vector<Vector3> value);
    /// False (and logged, mesh unchanged) when the count is not a multiple of 3 or an index is out of range.
    bool SetTriangles(std::vector<uint32_t> value);
    /// Per-vertex attributes; false (and logged) when the count differs from the vertex count.
    bool SetNormals(std::vector<Vector3> value);
    bool SetColors(std::vector<Color> value);
    bool SetUV(std::vector<Vector2> value);
    /// Area-weighted normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Triangles() const { return triangles; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<Vector2>& UV() const { return uv; }
    const Bounds& GetBounds() const { return bounds; }

    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }

private:
    template <typename T>
    bool SetAttribute(std::vector<T>& target, std::vector<T> value, const char* what);

    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    Bounds bounds;
    uint64_t id;
    uint64_t version = 1;
};

}  // namespace engine
