// Line points in world space.
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"

namespace engine {

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    const Transform& t = GetTransform();
    for (const Vector3& p : positions)
        out.push_back(t.TransformPoint(p));
    return out;
}

}  // namespace engine
