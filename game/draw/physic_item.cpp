// PhysicItem and ActionItem: the body, bounce and portal cool-downs, and animation triggers.
#include "game/draw/physic_item.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics3d/collider.h"

namespace DrawPuzzle3DGame {

void PhysicItem::OnCreate() {
    if (!body) body = engine::Handle<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void PhysicItem::UpdateLevel(float dt) {
    LevelItem::UpdateLevel(dt);
    if (bouncingTicker > 0) bouncingTicker -= dt;
    if (teleportTicker > 0) teleportTicker -= dt;
}

int PhysicItem::ColliderCount() {
    if (colliderCount < 0) {
        std::vector<engine::Collider*> colliders;
        if (engine::Rigidbody* b = body.Get()) b->GetGameObject().GetComponentsInChildren(colliders, true);
        colliderCount = static_cast<int>(colliders.size());
    }
    return colliderCount;
}

void PhysicItem::TriggerBouncingForce(const engine::Vector3& force, const engine::Vector3& hitPoint) {
    engine::Rigidbody* b = body.Get();
    if (!b) return;
    b->AddForceAtPosition(force, hitPoint, engine::ForceMode::FORCE);
    bouncingTicker = EFFECT_TIMER;
}

void ActionItem::SetTrigger(const std::string& trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
    OnTrigger(trigger);
}

}  // namespace DrawPuzzle3DGame
