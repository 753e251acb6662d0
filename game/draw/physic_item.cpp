// PhysicItem and ActionItem: the body, bounce and portal cool-downs, and animation triggers.
#include "game/draw/physic_item.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics3d/collider.h"
#include "game/draw/draw_level.h"
#include "game/draw/multiple_item.h"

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

void PhysicItem::OnTriggerStay(engine::Collider& other) {
    if (teleportTicker > 0) return;
    const Level* l = GetLevel();
    if (l && l->HasResult()) return;
    engine::Rigidbody* portalBody = other.AttachedRigidbody();
    const Portal* portal = portalBody ? portalBody->GetComponent<Portal>() : nullptr;
    engine::Rigidbody* b = body.Get();
    if (!portal || !b) return;
    engine::Transform* entry = other.GetTransform().Parent();
    engine::Transform* exit = entry ? portal->GetOtherPortal(entry) : nullptr;
    if (!exit) return;
    engine::Transform& self = GetTransform();
    b->SetVelocity(engine::Vector3::Zero());
    b->SetAngularVelocity(engine::Vector3::Zero());
    const engine::Vector3 exitUp = exit->Up();
    engine::Vector3 local = entry->InverseTransformPoint(self.Position());
    float lift = 0.25f;
    const auto* actor = dynamic_cast<const ActionItem*>(this);
    if (actor && actor->GetItemType() == ItemType::CHARACTER) {
        // The character comes out standing on the exit's face; one that arrives upside down relative to
        // the exit is lifted further, up to a unit clear.
        local.y = 0;
        const float d = engine::Vector3::Dot(self.Up(), exitUp);
        if (d < 0) lift = std::min(std::abs(d), 0.75f) + 0.25f;
    } else {
        // The item keeps its tilt against the portal: its up is the exit's up turned by the angle it had
        // to the entry's up, about the drawing plane's axis so it stays in the plane.
        const float angle = engine::Vector3::SignedAngle(entry->Up(), self.Up(), engine::Vector3::Forward());
        const engine::Vector3 up = engine::Quaternion::AngleAxis(angle, engine::Vector3::Forward()) * exitUp;
        self.SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Up(), up));
        local.y = std::max(local.y, 0.0f);
    }
    self.SetPosition(exit->TransformPoint(local) + exitUp * lift);
    b->SetVelocity(exitUp * PORTAL_EXIT_SPEED);
    teleportTicker = EFFECT_TIMER;
}

void ActionItem::SetTrigger(const std::string& trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
    OnTrigger(trigger);
}

}  // namespace DrawPuzzle3DGame
