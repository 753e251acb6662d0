// MeshGenerator: turns a drawn stroke into the visible mesh of a solid bar.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace DrawPuzzle3DGame {

/// Stateless. Main thread only (meshes are main-thread objects).
class MeshGenerator {
public:
    /// Fills `mesh` (creating it when null) with a bar of square cross-section, its corners `length` / 2
    /// from the stroke's axis, following `points`: per segment 12 vertices (three faces: the two long sides
    /// and the face toward the viewer, -z; no far face, no end caps), 18 indices, fixed normals (up, back,
    /// down) and UVs (u: distance along the stroke in units of `length`, v: 0 and 1 across each face).
    /// Every segment keeps the bar's full width to both its ends (its end corners square to itself), so a
    /// turn leaves a small open wedge outside the corner for a round cap to cover. True when the mesh holds
    /// at least one segment; fewer than two points leave it empty.
    static bool Generate3DLine(const std::vector<engine::Vector3>& points,
                               std::shared_ptr<engine::Mesh>& mesh, float length);
};

}  // namespace DrawPuzzle3DGame
