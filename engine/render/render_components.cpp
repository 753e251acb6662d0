// Data-file fields of the render components and their registration.
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace engine {

/// A built-in shape by name: "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Quad", "Plane".
template <>
struct FieldTraits<std::shared_ptr<Mesh>> : NoRemap {
    static bool Read(const Json& j, std::shared_ptr<Mesh>& v, FieldReader& r, const std::string& p) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (j.is_string()) v = Mesh::FindPrimitive(j.get<std::string>());
        if (!v) return r.Fail(p, "a built-in mesh: Cube, Sphere, Capsule, Cylinder, Cone, Quad or Plane");
        return true;
    }
};

/// A texture path; a missing image is a warning (the field stays empty), not a load failure.
template <>
struct FieldTraits<std::shared_ptr<Texture2D>> : NoRemap {
    static bool Read(const Json& j, std::shared_ptr<Texture2D>& v, FieldReader& r, const std::string& p) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return r.Fail(p, "a texture path string");
        v = Texture2D::Load(j.get<std::string>());
        return true;
    }
};

/// {"color", "texture", "textureOffset", "textureScale", "renderQueue", "lit"}, each optional.
template <>
struct FieldTraits<Material> : NoRemap {
    static bool Read(const Json& j, Material& v, FieldReader& r, const std::string& p) {
        if (!j.is_object()) return r.Fail(p, "a material object");
        for (const auto& [key, value] : j.items()) {
            std::string at = p + "/" + key;
            bool ok = key == "color" ? FieldTraits<Color>::Read(value, v.color, r, at)
                      : key == "texture"
                          ? FieldTraits<std::shared_ptr<Texture2D>>::Read(value, v.texture, r, at)
                      : key == "textureOffset" ? FieldTraits<Vector2>::Read(value, v.textureOffset, r, at)
                      : key == "textureScale"  ? FieldTraits<Vector2>::Read(value, v.textureScale, r, at)
                      : key == "renderQueue"   ? FieldTraits<int>::Read(value, v.renderQueue, r, at)
                      : key == "lit"           ? FieldTraits<bool>::Read(value, v.lit, r, at)
                                               : r.Fail(at, "a material field");
            if (!ok) return false;
        }
        return true;
    }
};

/// A sprite by texture path ("Sprites/door", ".png" optional); a missing image leaves the sprite empty.
template <>
struct FieldTraits<Sprite> : NoRemap {
    static bool Read(const Json& j, Sprite& v, FieldReader& r, const std::string& p) {
        if (j.is_null()) {
            v = {};
            return true;
        }
        if (!j.is_string()) return r.Fail(p, "a sprite path string");
        v = Sprite::Load(j.get<std::string>());
        return true;
    }
};

template <typename B>
void Camera::Reflect(B& b) {
    b.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Enum("clearFlags", &Camera::clearFlags,
              {{"SOLID_COLOR", CameraClear::SOLID_COLOR},
               {"DEPTH_ONLY", CameraClear::DEPTH_ONLY},
               {"NOTHING", CameraClear::NOTHING}});
}

template <typename B>
void MeshRenderer::Reflect(B& b) {
    b.template Base<Renderable>()
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material);
}

template <typename B>
void SpriteRenderer::Reflect(B& b) {
    b.template Base<Renderable>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Enum("drawMode", &SpriteRenderer::drawMode,
              {{"SIMPLE", SpriteDrawMode::SIMPLE}, {"SLICED", SpriteDrawMode::SLICED}})
        .Field("size", &SpriteRenderer::size);
}

template <typename B>
void LineRenderer::Reflect(B& b) {
    b.template Base<Renderable>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("endColor", &LineRenderer::endColor)
        .Field("roundJoins", &LineRenderer::roundJoins);
}

template <typename B>
void TextLabel::Reflect(B& b) {
    b.template Base<Renderable>()
        .Field("text", &TextLabel::text)
        .Field("font", &TextLabel::font)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("pixelsPerUnit", &TextLabel::pixelsPerUnit)
        .Field("lineSpacing", &TextLabel::lineSpacing)
        .Field("color", &TextLabel::color)
        .Enum("alignment", &TextLabel::alignment,
              {{"LEFT", TextAlignment::LEFT},
               {"CENTER", TextAlignment::CENTER},
               {"RIGHT", TextAlignment::RIGHT}});
}

template <typename B>
void Light::Reflect(B& b) {
    b.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

void RegisterRenderComponents() {
    if (ComponentRegistry::Find("Camera")) return;
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<Renderable>("Renderable");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<TextLabel>("TextLabel");
}

}  // namespace engine
