// Mesh renderer bounds in world space.
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {GetTransform().Position(), {}};
    const Bounds& local = mesh->GetBounds();
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    Vector3 center = m.MultiplyPoint3x4(local.center);
    // Each world axis gathers the absolute contributions of the local extents.
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        extents[row] = std::abs(m(row, 0)) * local.extents.x + std::abs(m(row, 1)) * local.extents.y +
                       std::abs(m(row, 2)) * local.extents.z;
    }
    return {center, extents};
}

}  // namespace engine
