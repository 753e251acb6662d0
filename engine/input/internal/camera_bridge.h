// What input needs of the main camera, kept behind two functions so the rest of input does not see the
// renderer.
#pragma once

#include <cstdint>

#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine::detail {

/// The main camera's ray through a screen point (pixels, origin bottom-left) and its culling mask; false
/// when there is no main camera.
bool MainCameraRay(Vector2 screenPosition, Ray& ray, uint32_t& cullingMask);
/// The screen point (pixels) of a world point under the main camera; false when there is no main camera.
bool MainCameraWorldToScreen(const Vector3& world, Vector2& screenPosition);

}  // namespace engine::detail
