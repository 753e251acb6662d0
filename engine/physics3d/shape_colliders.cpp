// Box, sphere and capsule colliders: their measures and descriptions for the world.
#include "engine/physics3d/shape_colliders.h"

#include "engine/core/log.h"

namespace engine {

using physics3d::ShapeDesc;

void BoxCollider::SetSize(const Vector3& value) {
    size = value;
    MarkShapeChanged();
}

ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::BOX;
    d.center = center;
    d.size = size;
    return d;
}

void SphereCollider::SetRadius(float value) {
    if (value < 0) Log::Warning("Physics", "SphereCollider: negative radius taken as 0");
    radius = value < 0 ? 0 : value;
    MarkShapeChanged();
}

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::SPHERE;
    d.center = center;
    d.radius = radius;
    return d;
}

void CapsuleCollider::SetRadius(float value) {
    if (value < 0) Log::Warning("Physics", "CapsuleCollider: negative radius taken as 0");
    radius = value < 0 ? 0 : value;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value < 0 ? 0 : value;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Axis value) {
    direction = value;
    MarkShapeChanged();
}

ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::CAPSULE;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.axis = static_cast<int>(direction);
    return d;
}

}  // namespace engine
