// Cameras: projection, viewport, clearing, culling mask, draw order and the screen/world conversions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class RenderTexture;

/// What a camera does to its target before drawing.
enum class CameraClear { SOLID_COLOR, DEPTH_ONLY, NOTHING };

/// A view into the scene from its object's transform, looking along the transform's forward (+z). Camera
/// space is left-handed: +x right, +y up, +z forward. Screen points are pixels of the target (the screen,
/// or targetTexture) from the bottom-left corner; viewport points are 0..1 over the camera's rect; in both,
/// z is the distance in front of the camera in world units. Conversions need no GPU. Main thread only.
class Camera : public Component {
public:
    /// Data files: "orthographic", "orthographicSize", "fieldOfView", "nearClipPlane", "farClipPlane",
    /// "depth", "backgroundColor", "clearFlags". Defined with the registration.
    template <typename B>
    static void Reflect(B& b);

    bool orthographic = true;
    /// Half the view height in world units (orthographic cameras).
    float orthographicSize = 5.0f;
    /// Full vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Cameras draw in increasing depth; a later camera draws over an earlier one.
    float depth = 0.0f;
    /// Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClear clearFlags = CameraClear::SOLID_COLOR;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// The normalised part of the target drawn into: (0, 0, 1, 1) is all of it.
    Rect rect{0, 0, 1, 1};
    /// Drawn into instead of the screen when set; shared so the texture outlives every camera using it.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The enabled camera whose object is named "Main Camera", else the enabled camera with the lowest
    /// depth, else nullptr.
    static Camera* Main();
    /// Every enabled camera (active and enabled), in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    /// Size of the target in pixels: the render texture, or the screen.
    int TargetWidth() const;
    int TargetHeight() const;
    /// The camera's rect in target pixels, clipped to the target.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    /// PixelWidth / PixelHeight (1 for an empty viewport).
    float Aspect() const;

    /// Camera space to GL clip space.
    Matrix4x4 ProjectionMatrix() const;
    /// World space to camera space: the inverse of the transform's position and rotation (scale ignored).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// A ray from the near plane through the screen point: along forward for orthographic cameras, from
    /// the camera's position outwards for perspective ones.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
