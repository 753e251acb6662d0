// The 3D world as a pointer hit tester: touches on objects with 3D colliders, through the input module.
#include <limits>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/physics_world3d.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

namespace {

bool ListensForTouches(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (dynamic_cast<const TouchListener*>(c.get())) return true;
    }
    return false;
}

}  // namespace

void PhysicsWorld3D::OnInput() {
    // Also catches an input module installed after this world; adding twice has no effect.
    Input::AddHitTester(this);
}

bool PhysicsWorld3D::Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) {
    RaycastHit found;
    if (!Raycast(ray, found, std::numeric_limits<float>::infinity(), layerMask, true)) return false;
    GameObject* object = found.gameObject;
    if (found.rigidbody && !ListensForTouches(*object)) object = &found.rigidbody->GetGameObject();
    hit.object = object;
    hit.point = found.point;
    hit.distance = found.distance;
    return true;
}

}  // namespace engine
