// Mesh data with validation, normals and bounds.
#include "engine/render/mesh.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

Mesh::Mesh() : id(detail::NextGpuId()) {}

Mesh::~Mesh() {
    detail::ReleaseGpuId(id);
}

void Mesh::SetVertices(std::vector<Vector3> value) {
    vertices = std::move(value);
    size_t n = vertices.size();
    for (uint32_t index : triangles) {
        if (index >= n) {
            triangles.clear();
            break;
        }
    }
    if (normals.size() != n) normals.clear();
    if (colors.size() != n) colors.clear();
    if (uv.size() != n) uv.clear();
    RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<uint32_t> value) {
    if (value.size() % 3 != 0) {
        Log::Warning("Mesh",
                     "triangle index count " + std::to_string(value.size()) + " is not a multiple of 3");
        return false;
    }
    for (uint32_t index : value) {
        if (index >= vertices.size()) {
            Log::Warning("Mesh", "triangle index " + std::to_string(index) + " is out of range");
            return false;
        }
    }
    triangles = std::move(value);
    ++version;
    return true;
}

template <typename T>
bool Mesh::SetAttribute(std::vector<T>& target, std::vector<T> value, const char* what) {
    if (!value.empty() && value.size() != vertices.size()) {
        Log::Warning("Mesh", std::string(what) + " count differs from the vertex count");
        return false;
    }
    target = std::move(value);
    ++version;
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> value) {
    return SetAttribute(normals, std::move(value), "normal");
}

bool Mesh::SetColors(std::vector<Color> value) {
    return SetAttribute(colors, std::move(value), "colour");
}

bool Mesh::SetUV(std::vector<Vector2> value) {
    return SetAttribute(uv, std::move(value), "UV");
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // The cross product's length is twice the area, so larger faces weigh more.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (auto& n : sum)
        n = n.Normalized();
    normals = std::move(sum);
    ++version;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
    } else {
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const auto& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    ++version;
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    RecalculateBounds();
}

}  // namespace engine
