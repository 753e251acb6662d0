// The bar mesh of a drawn stroke: three faces per segment, each of the full width from end to end.
#include "game/draw/mesh_generator.h"

#include <array>

namespace DrawPuzzle3DGame {
namespace {

using engine::Vector3;

// Corner directions A, B, C, D of the cross-section for a segment running along `dir`.
std::array<Vector3, 4> Corners(const Vector3& dir) {
    const Vector3 back = Vector3::Back();
    const Vector3 forward = Vector3::Forward();
    const Vector3 sA = Vector3::Cross(back, dir).Normalized();
    const Vector3 sB = Vector3::Cross(dir, back).Normalized();
    return {(sB + forward).Normalized(), (sB + back).Normalized(), (sA + back).Normalized(),
            (sA + forward).Normalized()};
}

}  // namespace

bool MeshGenerator::Generate3DLine(const std::vector<Vector3>& points, std::shared_ptr<engine::Mesh>& mesh,
                                   float length) {
    if (mesh) {
        mesh->SetTriangles({});
        mesh->SetVertices({});
    } else {
        mesh = engine::Mesh::Create();
    }
    if (points.size() < 2) return false;
    const size_t segments = points.size() - 1;
    const float h = length * 0.5f;
    std::vector<Vector3> vertices(segments * 12);
    std::vector<Vector3> normals(segments * 12);
    std::vector<engine::Vector2> uv(segments * 12);
    std::vector<uint32_t> triangles;
    triangles.reserve(segments * 18);
    static constexpr std::array<uint32_t, 18> FACES{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    const Vector3 faceNormals[3] = {Vector3::Up(), Vector3::Back(), Vector3::Down()};
    float u = 0;
    for (size_t i = 0; i < segments; ++i) {
        const Vector3& p0 = points[i];
        const Vector3& p1 = points[i + 1];
        // Both ends square to the segment itself: turned toward the next segment they would pinch the bar
        // at every corner. The round caps the level puts at sharp turns cover the joins.
        const std::array<Vector3, 4> start = Corners((p1 - p0).Normalized());
        const std::array<Vector3, 4>& end = start;
        const float u1 = u + Vector3::Distance(p0, p1) / (length > 0 ? length : 1.0f);
        // Face f runs from corner f to corner f + 1: vertices start f, end f, end f + 1, start f + 1.
        for (int f = 0; f < 3; ++f) {
            const size_t k = i * 12 + size_t(f) * 4;
            vertices[k] = p0 + h * start[f];
            vertices[k + 1] = p1 + h * end[f];
            vertices[k + 2] = p1 + h * end[f + 1];
            vertices[k + 3] = p0 + h * start[f + 1];
            uv[k] = {u, 0};
            uv[k + 1] = {u1, 0};
            uv[k + 2] = {u1, 1};
            uv[k + 3] = {u, 1};
            for (int v = 0; v < 4; ++v)
                normals[k + size_t(v)] = faceNormals[f];
        }
        for (uint32_t index : FACES)
            triangles.push_back(static_cast<uint32_t>(i * 12) + index);
        u = u1;
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->RecalculateBounds();
    return true;
}

}  // namespace DrawPuzzle3DGame
