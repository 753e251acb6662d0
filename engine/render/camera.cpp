// Camera matrices, viewport and the conversions between screen, viewport and world points.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Tracks the enabled cameras and turns a camera's settings and transform into matrices, pixel
// rectangles and point conversions. The list below is shared by the whole program: OnEnable and
// OnDisable edit it, while Main and AllCameras read it. Viewport space is the middle step of the
// conversions, so world to screen goes through WorldToViewportPoint and then
// ViewportToScreenPoint, and the way back reverses that. Matrices and rectangles are worked out
// again on each call, so a changed field or target size takes effect at once.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
}  // namespace

// Stops at the first camera with the reserved name, whatever its depth. Because the depth
// comparison is strict, the camera enabled first wins among equals.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : EnabledCameras()) {
        if (c->GetGameObject().Name() == "Main Camera") return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

// Hands out the live list, so enabling or disabling a camera while looping over it invalidates the
// loop's iterators.
const std::vector<Camera*>& Camera::AllCameras() {
    return EnabledCameras();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int Camera::TargetWidth() const {
    return targetTexture ? targetTexture->Width() : Screen::Width();
}

int Camera::TargetHeight() const {
    return targetTexture ? targetTexture->Height() : Screen::Height();
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // The edges are clamped, not the size. With x = -0.25 and width = 0.5 on an 800 pixel target,
    // the edges become 0 and 200, so the width is 200 and not 400.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    float x1 = std::clamp(rect.XMax(), 0.0f, 1.0f) * w, y1 = std::clamp(rect.YMax(), 0.0f, 1.0f) * h;
    // A rect with a negative size would put its far edge before its near one; the max turns that
    // into an empty rect.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::PixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().width));
}

int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps a scaled camera object from stretching the view, and matches
    // WorldToCameraMatrix, which leaves scale out too.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The inverse of a rotation and translation: rotate back, then move back.
    Quaternion inverse = Quaternion::Inverse(t.Rotation());
    return Matrix4x4::Rotate(inverse) * Matrix4x4::Translate(-t.Position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix() * Vector4(local.x, local.y, local.z, 1.0f);
    // Under perspective, clip w is zero for a point in the camera's own plane; the tiny divisor
    // avoids dividing by zero.
    float w = std::abs(clip.w) > 1e-20f ? clip.w : 1e-20f;
    // z is the camera-space distance, not the clip depth, because ViewportToWorldPoint needs that
    // distance to undo the conversion.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Half the view's extent at the requested distance, in camera space.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * DEG_TO_RAD) * viewport.z;
    float halfW = halfH * Aspect();
    // Maps 0..1 to -1..1 around the view's centre: viewport x = 0.75 gives 0.5, halfway from the
    // centre to the right edge.
    Vector3 local{(viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, viewport.z};
    return CameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = PixelRect();
    // An empty viewport divides by 1 instead of 0, so the result stays finite.
    float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    // A perspective camera needs a near plane above zero: at zero this point would be the camera's
    // own position and the direction below would have no length.
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, GetTransform().Forward());
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace engine
