// Builds the vertices of sprites, lines and text for a camera and groups runs that share a texture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class Texture2D;

struct SpriteVertex {
    float x, y, z;
    float u, v;
    Color32 color;
};

/// A run of triangles drawn with one texture in one call.
struct SpriteBatch {
    const Texture2D* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Collects consecutive sprite, line and text items in draw order; items that share a texture and follow
/// one another join one batch. Clear it between runs. Backend-independent, so batching is testable
/// headless. Main thread only.
class SpriteBatcher {
public:
    /// Lines face `camera` (turned about their own direction towards it).
    void Begin(const Camera& camera);
    /// Adds a sprite, line or text item; other kinds are ignored.
    void Add(const DrawItem& item);
    void Clear();
    bool Empty() const { return indices.empty(); }

    std::vector<SpriteVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SpriteBatch> batches;

private:
    void AddSprite(const class SpriteRenderer& sprite);
    void AddLine(const class LineRenderer& line);
    /// A line with round ends and corners: a band per segment and a disc per point.
    void AddRoundLine(const class LineRenderer& line, const std::vector<Vector3>& points);
    void AddText(const class TextLabel& label);
    /// A quad with corners a (uv min), b, c (uv max), d counter-clockwise.
    void AddQuad(const Texture2D* texture, const Vector3 (&corners)[4], const Rect& uv, Color32 color);
    void UseTexture(const Texture2D* texture);

    Vector3 cameraPosition;
    Vector3 cameraForward;
    bool orthographic = true;
};

}  // namespace engine
