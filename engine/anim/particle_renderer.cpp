// Particle quads: rebuilding the mesh from the living particles each frame.
#include "engine/anim/particle_renderer.h"

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace engine {

void ParticleRenderer::Awake() {
    renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = GetGameObject().AddComponent<MeshRenderer>();
    if (!renderer->mesh) renderer->mesh = std::make_shared<Mesh>();
    renderer->material.lit = false;
    renderer->material.renderQueue = TRANSPARENT_QUEUE;
}

size_t ParticleRenderer::QuadCount() const {
    return renderer && renderer->mesh ? renderer->mesh->Vertices().size() / 4 : 0;
}

void ParticleRenderer::LateUpdate() {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!renderer || !renderer->mesh || !system) return;
    if (loadedSprite != system->sprite || !renderer->material.texture) {
        loadedSprite = system->sprite;
        std::shared_ptr<Texture2D> texture = loadedSprite.empty() ? nullptr : Texture2D::Load(loadedSprite);
        renderer->material.texture = texture ? texture : Texture2D::White();
    }
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    static constexpr Vector2 CORNERS[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (const Particle& p : system->Particles()) {
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const Vector2& c : CORNERS) {
            vertices.push_back(p.position + Vector3(c.x * p.size, c.y * p.size, 0));
            uv.emplace_back(c.x + 0.5f, c.y + 0.5f);
            colors.push_back(p.color);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Mesh& mesh = *renderer->mesh;
    mesh.SetVertices(std::move(vertices));
    mesh.SetUV(std::move(uv));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(triangles));
}

}  // namespace engine
