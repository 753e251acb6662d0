// A ray: an origin and a unit direction, for camera picking and physics ray casts.
#pragma once

#include "engine/math/vector3.h"

namespace engine {

/// `direction` is normalised on construction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
