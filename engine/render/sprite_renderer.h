// Sprites (a texture region with a pivot and borders) and the renderer that draws them as quads.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/renderable.h"
#include "engine/render/texture.h"

namespace engine {

/// A region of a texture. A plain value; the texture is shared.
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    /// The region in texture pixels, from the bottom-left corner of the texture.
    Rect region;
    /// The point of the region placed at the object's position: (0, 0) bottom-left, (0.5, 0.5) centre.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    /// Borders kept unstretched in the sliced draw mode, in pixels: left, bottom, right, top.
    Vector4 border;

    /// The whole texture as a sprite; an empty sprite for a null texture.
    static Sprite FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);
    /// A texture from the assets folder by path, with or without ".png" ("Sprites/door"), or a sprite of a
    /// generated atlas by its settings file's path without ".sprite.json" ("Art/emoji/apple").
    static Sprite Load(std::string_view resourcePath, float pixelsPerUnit = 100.0f);
    /// The resource path of the image Load(resourcePath) reads: the atlas page for atlas sprites.
    static std::string TexturePath(std::string_view resourcePath);
    /// The region's size in world units.
    Vector2 Size() const;
    bool Valid() const { return texture != nullptr; }
};

enum class SpriteDrawMode { SIMPLE, SLICED };

/// Draws a sprite at its object's transform, in the xy plane facing -z.
class SpriteRenderer : public Renderable {
public:
    /// Data files: "sprite" (texture path), "color", "flipX", "flipY", "drawMode" (SIMPLE or SLICED), "size",
    /// "sortingLayer", "order". Defined with the registration.
    template <typename B>
    static void Reflect(B& b);

    Sprite sprite;
    /// Multiplies the texture; alpha fades it.
    Color color = Color::White();
    /// Mirror the sprite about its pivot.
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::SIMPLE;
    /// The size in world units in the sliced mode (the borders keep their size, the middle stretches).
    Vector2 size{1, 1};

    RenderKind Kind() const override { return RenderKind::SPRITE; }
    /// The corners of the drawn rectangle in local space, before flipping: minimum and maximum.
    void LocalRect(Vector2& min, Vector2& max) const;
};

}  // namespace engine
