// Keeping Box2D in step with the components: bodies, fixtures and their placement, before and after steps.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics2d/internal/world_impl2d.h"

namespace engine {

using physics2d::BodySlot;
using physics2d::ColliderSlot;
using physics2d::FromB2;
using physics2d::ToB2;

namespace {

Vector2 PlanePosition(const Transform& t) {
    const Vector3 p = t.Position();
    return {p.x, p.y};
}

// The turn about z, read from where the object's x axis points (robust to any Euler representation).
float PlaneAngle(const Transform& t) {
    const Vector3 right = t.Right();
    return std::atan2(right.y, right.x);
}

b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::DYNAMIC:
            return b2_dynamicBody;
        case BodyType2D::KINEMATIC:
            return b2_kinematicBody;
        case BodyType2D::STATIC:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

}  // namespace

BodySlot* PhysicsWorld2D::Impl::OwnerOf(const Collider2D& collider) const {
    for (const GameObject* at = &collider.GetGameObject(); at; at = at->Parent()) {
        for (const auto& c : at->Components()) {
            auto* body = dynamic_cast<const Rigidbody2D*>(c.get());
            if (body && body->InternalSlot()) return body->InternalSlot();
        }
    }
    return nullptr;
}

void PhysicsWorld2D::Impl::Sync(float dt) {
    for (auto& b : bodies) {
        if (!b->body) {
            CreateBody(*b);
        } else if (b->component->GetTransform().ChangeStamp() != b->stamp) {
            if (dt > 0 && b->body->GetType() == b2_kinematicBody) {
                DriveBody(*b, dt);
            } else {
                MoveBody(*b);
            }
        }
    }
    for (auto& c : colliders)
        SyncCollider(*c);
    for (auto& b : bodies) {
        if (b->massDirty) ApplyMass(*b);
    }
}

void PhysicsWorld2D::Impl::CreateBody(BodySlot& slot) {
    const Rigidbody2D& rb = *slot.component;
    const Transform& t = rb.GetTransform();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(PlanePosition(t));
    def.angle = PlaneAngle(t);
    def.linearVelocity = ToB2(rb.pendingVelocity);
    def.angularVelocity = rb.pendingAngularVelocity * Mathf::DEG2RAD;
    def.gravityScale = rb.gravityScale;
    slot.body = world.CreateBody(&def);
    slot.stamp = t.ChangeStamp();
    slot.massDirty = true;
}

// Code moved the body's object: the body goes there (a dynamic one keeps its velocity).
void PhysicsWorld2D::Impl::MoveBody(BodySlot& slot) {
    const Transform& t = slot.component->GetTransform();
    slot.body->SetTransform(ToB2(PlanePosition(t)), PlaneAngle(t));
    slot.body->SetAwake(true);
    if (slot.body->GetType() != b2_dynamicBody) WakeTouching(*slot.body);
    slot.stamp = t.ChangeStamp();
}

void PhysicsWorld2D::Impl::DriveBody(BodySlot& slot, float dt) {
    const Transform& t = slot.component->GetTransform();
    b2Body& body = *slot.body;
    slot.driven = true;
    slot.drivenPosition = ToB2(PlanePosition(t));
    slot.drivenAngle = PlaneAngle(t);
    slot.ownVelocity = body.GetLinearVelocity();
    slot.ownAngularVelocity = body.GetAngularVelocity();
    // The shorter way round, so a turn across the +-180 degree line is not a full turn back.
    const float turn = std::remainder(slot.drivenAngle - body.GetAngle(), 2 * Mathf::PI);
    body.SetLinearVelocity((1.0f / dt) * (slot.drivenPosition - body.GetPosition()));
    body.SetAngularVelocity(turn / dt);
    body.SetAwake(true);
    slot.stamp = t.ChangeStamp();
}

void PhysicsWorld2D::Impl::FinishDrives() {
    for (auto& b : bodies) {
        if (!b->driven) continue;
        b->body->SetTransform(b->drivenPosition, b->drivenAngle);
        b->body->SetLinearVelocity(b->ownVelocity);
        b->body->SetAngularVelocity(b->ownAngularVelocity);
        b->driven = false;
    }
}

void PhysicsWorld2D::Impl::ApplySettings(BodySlot& slot) {
    const Rigidbody2D& rb = *slot.component;
    b2Body& body = *slot.body;
    const b2BodyType type = ToB2(rb.bodyType);
    if (body.GetType() != type) {
        body.SetType(type);
        if (type != b2_dynamicBody) {
            body.SetLinearVelocity(b2Vec2(0, 0));
            body.SetAngularVelocity(0);
        }
        body.SetAwake(true);
    }
    body.SetGravityScale(rb.gravityScale);
    slot.massDirty = true;
    ApplyMass(slot);
}

// The body's mass is set, not derived: fixtures are built with density 1 and the result scaled to it.
void PhysicsWorld2D::Impl::ApplyMass(BodySlot& slot) {
    slot.massDirty = false;
    b2Body& body = *slot.body;
    if (body.GetType() != b2_dynamicBody) return;
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    const float mass = slot.component->mass;
    if (data.mass > 0) {
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0.5f * mass;
    }
    data.mass = mass;
    body.SetMassData(&data);
}

void PhysicsWorld2D::Impl::WakeTouching(b2Body& moved) {
    for (b2ContactEdge* e = moved.GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}

void PhysicsWorld2D::Impl::WriteBack() {
    for (auto& b : bodies) {
        b2Body& body = *b->body;
        // Dynamic bodies, and kinematic ones moving by a velocity of their own, write their motion back.
        const bool movesItself =
            body.GetType() == b2_dynamicBody ||
            (body.GetType() == b2_kinematicBody &&
             (body.GetLinearVelocity().LengthSquared() > 0 || body.GetAngularVelocity() != 0));
        if (!movesItself || !body.IsAwake()) continue;
        Transform& t = b->component->GetTransform();
        const Vector3 position(body.GetPosition().x, body.GetPosition().y, t.Position().z);
        const Quaternion rotation =
            Quaternion::AngleAxis(body.GetAngle() * Mathf::RAD2DEG, Vector3::Forward());
        if (Transform* parent = t.Parent()) {
            t.SetLocalPositionAndRotation(parent->InverseTransformPoint(position),
                                          Quaternion::Inverse(parent->Rotation()) * rotation);
        } else {
            t.SetLocalPositionAndRotation(position, rotation);
        }
        b->stamp = t.ChangeStamp();
    }
    // Colliders carried by a body moved with it; that is no change to their layout.
    for (auto& c : colliders) {
        if (c->owner) c->stamp = c->component->GetTransform().ChangeStamp();
    }
}

}  // namespace engine
