// Collider: joining and leaving the world, and the nearest point of each shape kind.
#include "engine/physics3d/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics3d/internal/physics_world3d.h"
#include "engine/physics3d/internal/world_slots3d.h"

namespace engine {

namespace {

Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
}

Vector3 AroundSegment(const Vector3& p, const Vector3& a, const Vector3& b, float radius) {
    const Vector3 ab = b - a;
    const float lengthSquared = ab.SqrMagnitude();
    const float t =
        lengthSquared > 0 ? std::clamp(Vector3::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const Vector3 q = a + ab * t;
    const Vector3 d = p - q;
    if (d.Magnitude() <= radius) return p;
    return q + d.Normalized() * radius;
}

}  // namespace

Collider::~Collider() {
    if (slot) {
        if (auto* world = PhysicsWorld3D::Find()) world->RemoveCollider(*this);
    }
}

void Collider::SetTrigger(bool value) {
    if (value == isTrigger) return;
    isTrigger = value;
    MarkShapeChanged();
}

void Collider::SetFriction(float value) {
    friction = std::max(value, 0.0f);
    MarkShapeChanged();
}

void Collider::SetBounciness(float value) {
    bounciness = std::clamp(value, 0.0f, 1.0f);
    MarkShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
    center = value;
    MarkShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return slot && slot->body ? slot->body->component : nullptr;
}

void Collider::OnEnable() {
    if (auto* world = PhysicsWorld3D::Get()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* world = PhysicsWorld3D::Find()) world->RemoveCollider(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
    const physics3d::ShapeDesc d = Describe();
    const Transform& t = GetTransform();
    const Vector3 s = t.LossyScale();
    const Vector3 abs(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    switch (d.kind) {
        case physics3d::ShapeDesc::Kind::BOX: {
            // In the object's own space a box is axis-aligned, so clamping finds the nearest point.
            const Vector3 local = t.InverseTransformPoint(worldPoint) - d.center;
            const Vector3 half = d.size * 0.5f;
            const Vector3 clamped(std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                                  std::clamp(local.z, -half.z, half.z));
            return t.TransformPoint(clamped + d.center);
        }
        case physics3d::ShapeDesc::Kind::SPHERE: {
            const Vector3 c = t.TransformPoint(d.center);
            return AroundSegment(worldPoint, c, c, d.radius * std::max({abs.x, abs.y, abs.z}));
        }
        case physics3d::ShapeDesc::Kind::CAPSULE: {
            const float radiusScale = d.axis == 0   ? std::max(abs.y, abs.z)
                                      : d.axis == 1 ? std::max(abs.x, abs.z)
                                                    : std::max(abs.x, abs.y);
            const float r = d.radius * radiusScale;
            const float half = std::max(0.0f, d.height * abs[d.axis] * 0.5f - r);
            const Vector3 c = t.TransformPoint(d.center);
            const Vector3 dir = t.TransformDirection(AxisVector(d.axis));
            return AroundSegment(worldPoint, c - dir * half, c + dir * half, r);
        }
    }
    return worldPoint;
}

}  // namespace engine
