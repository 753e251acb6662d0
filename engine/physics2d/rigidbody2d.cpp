// Rigidbody2D: settings pushed to Box2D, velocities, forces and sleep.
#include "engine/physics2d/rigidbody2d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics2d/internal/physics_world2d.h"
#include "engine/physics2d/internal/world_impl2d.h"

namespace engine {

using physics2d::FromB2;
using physics2d::ToB2;

namespace {
constexpr float MIN_MASS = 1e-4f;

b2Body* Live(physics2d::BodySlot* slot) {
    return slot ? slot->body : nullptr;
}

// A body enabled this frame enters Box2D at the next synchronisation; a force added before then must not
// be lost, so it brings the world up to date first.
b2Body* Built(physics2d::BodySlot* slot) {
    if (slot && !slot->body) {
        if (auto* world = PhysicsWorld2D::Find()) world->Sync();
    }
    return Live(slot);
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (slot) {
        if (auto* world = PhysicsWorld2D::Find()) world->RemoveBody(*this);
    }
}

void Rigidbody2D::OnEnable() {
    mass = std::max(mass, MIN_MASS);
    if (auto* world = PhysicsWorld2D::Get()) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (auto* world = PhysicsWorld2D::Find()) world->RemoveBody(*this);
}

void Rigidbody2D::Push() {
    if (auto* world = PhysicsWorld2D::Find()) world->PushBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType2D value) {
    if (value == bodyType) return;
    bodyType = value;
    if (value != BodyType2D::DYNAMIC) {
        pendingVelocity = Vector2::Zero();
        pendingAngularVelocity = 0;
    }
    Push();
}

void Rigidbody2D::SetMass(float value) {
    if (!(value >= MIN_MASS)) Log::Warning("Physics", "Rigidbody2D: mass below 1e-4 raised to it");
    mass = value >= MIN_MASS ? value : MIN_MASS;
    Push();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    Push();
}

Vector2 Rigidbody2D::Velocity() const {
    if (b2Body* b = Live(slot)) return FromB2(b->GetLinearVelocity());
    return pendingVelocity;
}

void Rigidbody2D::SetVelocity(const Vector2& value) {
    if (bodyType == BodyType2D::STATIC) return;
    pendingVelocity = value;
    if (b2Body* b = Live(slot)) b->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::AngularVelocity() const {
    if (b2Body* b = Live(slot)) return b->GetAngularVelocity() * Mathf::RAD2DEG;
    return pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (bodyType == BodyType2D::STATIC) return;
    pendingAngularVelocity = degreesPerSecond;
    if (b2Body* b = Live(slot)) b->SetAngularVelocity(degreesPerSecond * Mathf::DEG2RAD);
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
    if (b2Body* b = Live(slot)) return FromB2(b->GetWorldCenter());
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    b2Body* b = Built(slot);
    if (!b || bodyType != BodyType2D::DYNAMIC) return;
    if (mode == ForceMode2D::FORCE) {
        b->ApplyForceToCenter(ToB2(force), true);
    } else {
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode) {
    b2Body* b = Built(slot);
    if (!b || bodyType != BodyType2D::DYNAMIC) return;
    if (mode == ForceMode2D::FORCE) {
        b->ApplyForce(ToB2(force), ToB2(position), true);
    } else {
        b->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Built(slot);
    if (!b || bodyType != BodyType2D::DYNAMIC) return;
    if (mode == ForceMode2D::FORCE) {
        b->ApplyTorque(torque, true);
    } else {
        b->ApplyAngularImpulse(torque, true);
    }
}

bool Rigidbody2D::IsSleeping() const {
    b2Body* b = Live(slot);
    return b && !b->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (b2Body* b = Live(slot)) b->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Live(slot)) b->SetAwake(true);
}

}  // namespace engine
