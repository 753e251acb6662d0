// Line renderers: a strip of points drawn as a flat ribbon of a given width facing the camera.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderable.h"

namespace engine {

/// Draws a polyline through `positions` as a ribbon turned to face the camera, sorted like sprites.
class LineRenderer : public Renderable {
public:
    /// Data files: "positions", "useWorldSpace", "width", "color", "endColor", "roundJoins", "sortingLayer",
    /// "order".
    template <typename B>
    static void Reflect(B& b);

    std::vector<Vector3> positions;
    /// World-space points when true; otherwise local to the object's transform.
    bool useWorldSpace = true;
    /// World units, across the ribbon.
    float width = 0.1f;
    Color color = Color::White();
    /// The colour at the last point; the ribbon fades from `color` along its points.
    Color endColor = Color::White();
    /// Round ends and corners, as a marker draws: each segment is a band of the full width and every point
    /// a disc of that width. Off: one ribbon whose corners follow the mean of the two segments' directions.
    bool roundJoins = false;

    RenderKind Kind() const override { return RenderKind::LINE; }
    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;
};

}  // namespace engine
