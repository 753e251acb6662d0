// Mesh renderers and their materials: colour, texture with offset and scale, render queue, lit or unlit.
#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable.h"
#include "engine/render/texture.h"

namespace engine {

/// How a mesh is coloured. A plain value; the texture is shared.
struct Material {
    Color color = Color::White();
    /// nullptr draws the colour alone.
    std::shared_ptr<Texture2D> texture;
    /// UV' = UV * textureScale + textureOffset.
    Vector2 textureOffset{0, 0};
    Vector2 textureScale{1, 1};
    /// Below TRANSPARENT_QUEUE the mesh is opaque; from it on it is blended and sorted with sprites.
    int renderQueue = OPAQUE_QUEUE;
    /// Lit by the scene's directional light and ambient colour; unlit shows the colour as is.
    bool lit = true;
};

/// Draws a mesh with a material at its object's transform. Both faces of every triangle are drawn and lit
/// from the side facing the camera, so open shapes (a bar with missing end faces) look right.
class MeshRenderer : public Renderable {
public:
    /// Data files: "mesh": a built-in shape name; "material": {"color", "texture", "textureOffset",
    /// "textureScale", "renderQueue", "lit"}. Defined with the registration.
    template <typename B>
    static void Reflect(B& b);

    std::shared_ptr<Mesh> mesh;
    Material material;

    RenderKind Kind() const override { return RenderKind::MESH; }
    int RenderQueue() const override { return material.renderQueue; }
    /// The mesh's bounds moved into world space (the box around the transformed box).
    Bounds WorldBounds() const;
};

}  // namespace engine
