// The 3D world as a pointer hit tester: pointer rays met by 3D colliders, for touches on their objects.
#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/physics_world3d.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

bool PhysicsWorld3D::Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) {
    RaycastHit found;
    if (!Raycast(ray, found, std::numeric_limits<float>::infinity(), layerMask, true)) return false;
    GameObject* object = found.gameObject;
    hit.object = object;
    hit.point = found.point;
    hit.distance = found.distance;
    hit.body = found.rigidbody && &found.rigidbody->GetGameObject() != object
                   ? &found.rigidbody->GetGameObject()
                   : nullptr;
    return true;
}

bool PhysicsWorld3D::RaycastObject(const Ray& ray, GameObject& object, PointerHit& hit) {
    RaycastHit found;
    if (!Raycast(ray, found, std::numeric_limits<float>::infinity(), Physics3D::ALL_LAYERS, true, &object))
        return false;
    hit = PointerHit{found.gameObject, found.point, found.distance, nullptr};
    return true;
}

}  // namespace engine
