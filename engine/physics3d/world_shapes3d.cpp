// Bullet shapes for our collider descriptions, mass spreading, drag conversion, materials, the continuous
// collision radius and the pair filter.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "engine/physics3d/internal/world_impl3d.h"

namespace engine::physics3d {

namespace {
constexpr float FIXED_STEP = 0.02f;
constexpr float MIN_EXTENT = 1e-3f;

float CapsuleRadiusScale(int axis, const Vector3& s) {
    const float a = axis == 0 ? s.y : s.x;
    const float b = axis == 2 ? s.y : s.z;
    return std::max(a, b);
}
}  // namespace

float ShapeVolume(const ShapeDesc& d, const Vector3& s) {
    switch (d.kind) {
        case ShapeDesc::Kind::BOX:
            return std::fabs(d.size.x * s.x * d.size.y * s.y * d.size.z * s.z);
        case ShapeDesc::Kind::SPHERE: {
            const float r = d.radius * std::max({s.x, s.y, s.z});
            return 4.0f / 3.0f * Mathf::PI * r * r * r;
        }
        case ShapeDesc::Kind::CAPSULE: {
            const float r = d.radius * CapsuleRadiusScale(d.axis, s);
            const float cylinder = std::max(0.0f, d.height * s[d.axis] - 2 * r);
            return Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
        }
    }
    return 0;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, const Vector3& s) {
    switch (d.kind) {
        case ShapeDesc::Kind::BOX: {
            const btVector3 half(std::max(MIN_EXTENT, std::fabs(d.size.x * s.x) * 0.5f),
                                 std::max(MIN_EXTENT, std::fabs(d.size.y * s.y) * 0.5f),
                                 std::max(MIN_EXTENT, std::fabs(d.size.z * s.z) * 0.5f));
            auto box = std::make_unique<btBoxShape>(half);
            // A margin larger than a thin box would round its edges away.
            box->setMargin(std::min(0.04f, 0.25f * half[half.minAxis()]));
            return box;
        }
        case ShapeDesc::Kind::SPHERE:
            return std::make_unique<btSphereShape>(
                std::max(MIN_EXTENT, d.radius * std::max({s.x, s.y, s.z})));
        case ShapeDesc::Kind::CAPSULE: {
            const float r = std::max(MIN_EXTENT, d.radius * CapsuleRadiusScale(d.axis, s));
            const float cylinder = std::max(0.0f, d.height * s[d.axis] - 2 * r);
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(MIN_EXTENT);
}

// Bullet scales velocity by (1 - damping)^dt; our drag by 1 / (1 + drag * dt) per step.
float DragToDamping(float drag) {
    if (drag <= 0) return 0;
    const float perStep = 1.0f / (1.0f + drag * FIXED_STEP);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / FIXED_STEP), 0.0f, 1.0f);
}

void ApplyMaterial(btCollisionObject& object, const Collider& collider) {
    object.setFriction(collider.Friction());
    object.setRestitution(collider.Bounciness());
}

float ContinuousCollisionRadius(const btCompoundShape& compound) {
    float thinnest = std::numeric_limits<float>::max();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btVector3 low, high;
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        thinnest = std::min({thinnest, size.x(), size.y(), size.z()});
    }
    return thinnest == std::numeric_limits<float>::max() ? 0.0f : 0.4f * thinnest;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* a = static_cast<const ObjectInfo*>(o0->getUserPointer());
    const auto* b = static_cast<const ObjectInfo*>(o1->getUserPointer());
    if (!a || !b) return true;  // a query object of our own
    if (a->body && a->body == b->body) return false;
    if (!(masks[a->layer] & (1u << b->layer))) return false;
    const bool aDynamic = a->body && !a->trigger && a->body->IsDynamic();
    const bool bDynamic = b->body && !b->trigger && b->body->IsDynamic();
    if (aDynamic || bDynamic) return true;
    // Without a dynamic body only a trigger met by (or carried by) a body has anything to report.
    return (a->trigger || b->trigger) && (a->body || b->body);
}

}  // namespace engine::physics3d
