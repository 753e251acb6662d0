// Collider2D: joining and leaving the 2D world, and point tests against its fixtures.
#include "engine/physics2d/collider2d.h"

#include "engine/physics2d/internal/physics_world2d.h"
#include "engine/physics2d/internal/world_impl2d.h"

namespace engine {

Collider2D::~Collider2D() {
    if (slot) {
        if (auto* world = PhysicsWorld2D::Find()) world->RemoveCollider(*this);
    }
}

void Collider2D::SetTrigger(bool value) {
    if (value == isTrigger) return;
    isTrigger = value;
    MarkShapeChanged();
}

void Collider2D::SetOffset(const Vector2& value) {
    offset = value;
    MarkShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return slot && slot->owner ? slot->owner->component : nullptr;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    auto* world = PhysicsWorld2D::Find();
    if (!slot || !world) return false;
    world->Sync();
    for (const b2Fixture* f : slot->fixtures) {
        if (f->TestPoint(physics2d::ToB2(point))) return true;
    }
    return false;
}

void Collider2D::OnEnable() {
    if (auto* world = PhysicsWorld2D::Get()) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (auto* world = PhysicsWorld2D::Find()) world->RemoveCollider(*this);
}

}  // namespace engine
