// The main camera for input: picking rays, culling mask and world-to-screen conversion.
#include "engine/input/internal/camera_bridge.h"

#include "engine/render/camera.h"

namespace engine::detail {

bool MainCameraRay(Vector2 screenPosition, Ray& ray, uint32_t& cullingMask) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(screenPosition);
    cullingMask = camera->cullingMask;
    return true;
}

bool MainCameraWorldToScreen(const Vector3& world, Vector2& screenPosition) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    Vector3 screen = camera->WorldToScreenPoint(world);
    screenPosition = {screen.x, screen.y};
    return true;
}

}  // namespace engine::detail
