// Rigidbody: settings pushed to Bullet, velocities, forces, explosions and sleep.
#include "engine/physics3d/rigidbody.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/physics_world3d.h"
#include "engine/physics3d/internal/world_slots3d.h"

namespace engine {

using physics3d::FromBt;
using physics3d::ToBt;

namespace {
constexpr float MIN_MASS = 1e-4f;

btRigidBody* Live(physics3d::BodySlot* slot) {
    return slot && slot->inWorld ? slot->body.get() : nullptr;
}

// A body enabled this frame enters Bullet at the next synchronisation; a force added before then must
// not be lost, so it brings the world up to date first.
btRigidBody* Built(physics3d::BodySlot* slot) {
    if (!slot) return nullptr;
    if (!slot->inWorld) {
        if (auto* world = PhysicsWorld3D::Find()) world->Sync();
    }
    return Live(slot);
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (slot) {
        if (auto* world = PhysicsWorld3D::Find()) world->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    mass = std::max(mass, MIN_MASS);
    if (auto* world = PhysicsWorld3D::Get()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = PhysicsWorld3D::Find()) world->RemoveBody(*this);
}

void Rigidbody::Push() {
    if (auto* world = PhysicsWorld3D::Find()) world->PushBody(*this);
}

void Rigidbody::SetMass(float value) {
    if (!(value >= MIN_MASS)) Log::Warning("Physics", "Rigidbody: mass below 1e-4 raised to it");
    mass = value >= MIN_MASS ? value : MIN_MASS;
    Push();
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(0.0f, value);
    Push();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(0.0f, value);
    Push();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    Push();
}

void Rigidbody::SetKinematic(bool value) {
    if (value == isKinematic) return;
    isKinematic = value;
    if (value) pendingVelocity = pendingAngularVelocity = Vector3::Zero();
    Push();
}

void Rigidbody::SetContinuousCollision(bool value) {
    continuousCollision = value;
    Push();
}

void Rigidbody::SetConstraints(uint32_t value) {
    constraints = static_cast<int>(value & (FREEZE_POSITION | FREEZE_ROTATION));
    Push();
}

Vector3 Rigidbody::Velocity() const {
    if (btRigidBody* b = Live(slot)) return FromBt(b->getLinearVelocity());
    return pendingVelocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (isKinematic) return;
    pendingVelocity = value;
    if (slot && slot->body) {
        slot->body->setLinearVelocity(ToBt(value));
        slot->body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* b = Live(slot)) return FromBt(b->getAngularVelocity()) * Mathf::RAD2DEG;
    return pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
    if (isKinematic) return;
    pendingAngularVelocity = degreesPerSecond;
    if (slot && slot->body) {
        slot->body->setAngularVelocity(ToBt(degreesPerSecond * Mathf::DEG2RAD));
        slot->body->activate(true);
    }
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (btRigidBody* b = Live(slot)) return FromBt(b->getCenterOfMassPosition());
    return GetTransform().Position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = Built(slot);
    if (!b || isKinematic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::FORCE:
            b->applyCentralForce(f);
            break;
        case ForceMode::ACCELERATION:
            b->applyCentralForce(f * mass);
            break;
        case ForceMode::IMPULSE:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VELOCITY_CHANGE:
            b->applyCentralImpulse(f * mass);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* b = Built(slot);
    if (!b || isKinematic) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::FORCE:
            b->applyTorque(t);
            break;
        // Torque that gives the angular acceleration regardless of the inertia.
        case ForceMode::ACCELERATION:
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::IMPULSE:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VELOCITY_CHANGE:
            b->applyTorqueImpulse(b->getInvInertiaTensorWorld().inverse() * t);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* b = Built(slot);
    if (!b || isKinematic) return;
    const btVector3 arm = ToBt(position) - b->getCenterOfMassPosition();
    const bool massless = mode == ForceMode::ACCELERATION || mode == ForceMode::VELOCITY_CHANGE;
    const btVector3 f = ToBt(force) * (massless ? mass : 1.0f);
    if (mode == ForceMode::FORCE || mode == ForceMode::ACCELERATION) {
        b->applyForce(f, arm);
    } else {
        b->applyImpulse(f, arm);
    }
    b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!Built(slot) || isKinematic) return;
    // The body's point nearest the blast, over its solid colliders; its centre of mass when it has none.
    Vector3 nearest = WorldCenterOfMass();
    float best = std::numeric_limits<float>::infinity();
    for (physics3d::ColliderSlot* c : slot->colliders) {
        const Vector3 p = c->component->ClosestPoint(position);
        const float d = Vector3::Distance(p, position);
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    const float distance = Vector3::Distance(nearest, position);
    if (radius > 0 && distance > radius) return;
    const float scale = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // The upwards modifier lowers the blast's centre, so the push tilts upwards.
    const Vector3 from = position - Vector3::Up() * upwardsModifier;
    Vector3 direction = (nearest - from).Normalized();
    if (direction == Vector3::Zero()) direction = (WorldCenterOfMass() - from).Normalized();
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForceAtPosition(direction * (force * scale), nearest, mode);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Live(slot);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    btRigidBody* b = Live(slot);
    if (!b || isKinematic) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Live(slot)) b->activate(true);
}

}  // namespace engine
