// The main camera for input: picking rays, culling mask and world-to-screen conversion.
#include "engine/input/camera_bridge.h"

#if OSTRILON_INPUT_WITH_RENDER
#include "engine/render/camera.h"
#endif

namespace engine::detail {

#if OSTRILON_INPUT_WITH_RENDER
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
#else
bool MainCameraRay(Vector2, Ray&, uint32_t&) {
    return false;
}

bool MainCameraWorldToScreen(const Vector3&, Vector2&) {
    return false;
}
#endif

}  // namespace engine::detail
