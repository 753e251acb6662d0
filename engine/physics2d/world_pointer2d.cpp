// The 2D world as a pointer hit tester: pointer rays met by 2D colliders, for touches on their objects.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/internal/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

bool PhysicsWorld2D::Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) {
    if (std::fabs(ray.direction.z) < 1e-6f) return false;  // parallel to the plane
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) return false;  // the plane is behind the ray
    const Vector3 point = ray.GetPoint(distance);
    const auto found = OverlapPoint({point.x, point.y}, layerMask, true);
    Collider2D* best = nullptr;
    for (Collider2D* c : found) {  // in instance id order, so a later one wins a tie
        if (!best || c->GetTransform().Position().z <= best->GetTransform().Position().z) best = c;
    }
    if (!best) return false;
    GameObject* object = &best->GetGameObject();
    Rigidbody2D* body = best->AttachedRigidbody();
    hit.object = object;
    hit.point = point;
    hit.distance = distance;
    hit.body = body && &body->GetGameObject() != object ? &body->GetGameObject() : nullptr;
    return true;
}

bool PhysicsWorld2D::RaycastObject(const Ray& ray, GameObject& object, PointerHit& hit) {
    if (std::fabs(ray.direction.z) < 1e-6f) return false;
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) return false;
    const Vector3 point = ray.GetPoint(distance);
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider2D*>(component.get());
        if (!collider || !collider->IsActiveAndEnabled() || !collider->OverlapPoint({point.x, point.y}))
            continue;
        hit = PointerHit{&object, point, distance, nullptr};
        return true;
    }
    return false;
}

}  // namespace engine
