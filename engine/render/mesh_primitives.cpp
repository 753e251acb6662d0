// The built-in shapes: a cube, a quad, a plane, and round shapes made by turning a profile about the y axis.
#include <array>
#include <cmath>
#include <string>

#include "engine/render/mesh.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

/// One point of a profile in the xy half-plane: radius from the axis, height, and the normal's radial and
/// vertical parts. Two points at the same place with different normals make a hard edge.
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};

std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    const int ring = segments + 1;  // the seam is doubled so UVs can wrap
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j <= segments; ++j) {
            float angle = 2.0f * PI * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(angle), s = std::sin(angle);
            vertices.push_back({p.radius * c, p.y, p.radius * s});
            normals.push_back(Vector3(p.normalRadial * c, p.normalY, p.normalRadial * s).Normalized());
            uv.push_back({static_cast<float>(j) / static_cast<float>(segments),
                          static_cast<float>(i) / static_cast<float>(profile.size() - 1)});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            auto a = static_cast<uint32_t>(i * ring + j), b = a + 1, c = a + ring, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    return mesh;
}

/// Quarter circle of `steps` points from the side (angle 0) to the pole, centred at height `centerY`;
/// `up` picks the upper or lower pole.
void AddArc(std::vector<ProfilePoint>& out, float radius, float centerY, bool up, int steps) {
    for (int k = 0; k <= steps; ++k) {
        float a = 0.5f * PI * static_cast<float>(up ? k : steps - k) / static_cast<float>(steps);
        float c = std::cos(a), s = up ? std::sin(a) : -std::sin(a);
        out.push_back({radius * c, centerY + radius * s, c, s});
    }
}

std::shared_ptr<Mesh> Sphere() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0, false, 8);
    profile.pop_back();  // the equator is the first point of the upper arc
    AddArc(profile, 0.5f, 0, true, 8);
    return Lathe(profile, 24);
}

std::shared_ptr<Mesh> Capsule() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, -0.5f, false, 6);
    AddArc(profile, 0.5f, 0.5f, true, 6);
    return Lathe(profile, 24);
}

std::shared_ptr<Mesh> Cylinder() {
    return Lathe(
        {{0, -1, 0, -1}, {0.5f, -1, 0, -1}, {0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}, {0.5f, 1, 0, 1}, {0, 1, 0, 1}},
        24);
}

std::shared_ptr<Mesh> Cone() {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    return Lathe({{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}, {0.5f, -0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f}}, 24);
}

std::shared_ptr<Mesh> Cube() {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    const std::array<Vector3, 6> faces = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                          Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (const Vector3& n : faces) {
        // Two axes across the face, so that its corners are n/2 +- u/2 +- v/2.
        Vector3 u = std::abs(n.y) > 0.5f ? Vector3::Right() : Vector3::Cross(Vector3::Up(), n);
        Vector3 v = Vector3::Cross(n, u);
        auto base = static_cast<uint32_t>(vertices.size());
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vector2& c : corners) {
            vertices.push_back(n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f));
            normals.push_back(n);
            uv.push_back(c);
        }
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    return mesh;
}

/// A grid of `cells` x `cells` squares of side `size / cells` in a plane; `quad` picks xy (facing -z)
/// instead of xz (facing +y).
std::shared_ptr<Mesh> Grid(float size, int cells, bool quad) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            float s = static_cast<float>(j) / static_cast<float>(cells);
            float t = static_cast<float>(i) / static_cast<float>(cells);
            float a = (s - 0.5f) * size, b = (t - 0.5f) * size;
            vertices.push_back(quad ? Vector3(a, b, 0) : Vector3(a, 0, b));
            normals.push_back(quad ? Vector3::Back() : Vector3::Up());
            uv.push_back({s, t});
        }
    }
    const auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
            uint32_t a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    return mesh;
}

}  // namespace

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    static const std::array<std::shared_ptr<Mesh>, 7> shapes = {
        Cube(), Sphere(), Capsule(), Cylinder(), Cone(), Grid(1, 1, true), Grid(10, 10, false)};
    return shapes[static_cast<size_t>(type)];
}

std::shared_ptr<Mesh> Mesh::FindPrimitive(std::string_view name) {
    static const std::pair<const char*, PrimitiveType> names[] = {
        {"Cube", PrimitiveType::CUBE},       {"Sphere", PrimitiveType::SPHERE},
        {"Capsule", PrimitiveType::CAPSULE}, {"Cylinder", PrimitiveType::CYLINDER},
        {"Cone", PrimitiveType::CONE},       {"Quad", PrimitiveType::QUAD},
        {"Plane", PrimitiveType::PLANE}};
    for (const auto& [n, type] : names) {
        if (name == n) return Primitive(type);
    }
    return nullptr;
}

}  // namespace engine
