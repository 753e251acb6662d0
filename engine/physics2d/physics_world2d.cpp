// The 2D world module: creation, component registration, gravity, the layer matrix and the physics step.
#include "engine/physics2d/internal/physics_world2d.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics2d/internal/world_impl2d.h"
#include "engine/picking/picking.h"

namespace engine {

using physics2d::BodySlot;
using physics2d::ColliderSlot;

namespace {
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
}  // namespace

PhysicsWorld2D::Impl::Impl() {
    layerMasks.fill(0xFFFFFFFFu);
    world.SetContactFilter(&filter);
}

PhysicsWorld2D::Impl::~Impl() {
    // The b2World frees every body and fixture; only our components' pointers to the slots need clearing.
    for (auto& b : bodies)
        b->component->slot = nullptr;
    for (auto& c : colliders)
        c->component->slot = nullptr;
}

PhysicsWorld2D::PhysicsWorld2D() : impl(std::make_unique<Impl>()) {
    Picking::AddHitTester(this);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    Picking::RemoveHitTester(this);
}

PhysicsWorld2D* PhysicsWorld2D::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<PhysicsWorld2D>() : nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Get() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (auto* found = e->FindModule<PhysicsWorld2D>()) return found;
    return &e->AddOwnedModule(std::make_unique<PhysicsWorld2D>());
}

void PhysicsWorld2D::OnPhysicsStep(float dt) {
    impl->Sync(dt);
    for (auto& b : impl->bodies)
        b->velocityBefore = physics2d::FromB2(b->body->GetLinearVelocity());
    impl->world.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    impl->FinishDrives();
    impl->WriteBack();
    impl->CollectPairs();
    impl->DeliverNotices();
    // Moving bodies are drawn at the full frame rate; a world at rest lets the window idle.
    for (auto& b : impl->bodies) {
        if (b->body->GetType() != b2_staticBody && b->body->IsAwake()) {
            if (Engine* engine = Engine::Current()) engine->KeepFullRate();
            break;
        }
    }
}

void PhysicsWorld2D::Sync() {
    impl->Sync(0);
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    if (body.slot) return;
    auto slot = std::make_unique<BodySlot>();
    slot->component = &body;
    body.slot = slot.get();
    impl->bodies.push_back(std::move(slot));
    for (auto& c : impl->colliders)
        c->resolve = true;
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    BodySlot* slot = body.slot;
    if (!slot) return;
    for (auto& c : impl->colliders) {
        if (c->owner == slot) impl->DropCollider(*c);
        c->resolve = true;
    }
    if (slot->body) impl->world.DestroyBody(slot->body);
    body.slot = nullptr;
    std::erase_if(impl->bodies, [slot](const auto& b) { return b.get() == slot; });
}

void PhysicsWorld2D::PushBody(Rigidbody2D& body) {
    if (body.slot && body.slot->body) impl->ApplySettings(*body.slot);
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    if (collider.slot) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->component = &collider;
    collider.slot = slot.get();
    impl->colliders.push_back(std::move(slot));
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    ColliderSlot* slot = collider.slot;
    if (!slot) return;
    impl->DropCollider(*slot);
    collider.slot = nullptr;
    std::erase_if(impl->colliders, [slot](const auto& c) { return c.get() == slot; });
}

Vector2 PhysicsWorld2D::Gravity() const {
    return physics2d::FromB2(impl->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(const Vector2& value) {
    impl->world.SetGravity(physics2d::ToB2(value));
    // Box2D leaves sleeping bodies asleep under a new gravity.
    for (b2Body* b = impl->world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    }
}

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("Physics", "IgnoreLayerCollision: layer out of range");
        return;
    }
    const auto set = [&](int from, int to) {
        impl->layerMasks[from] =
            ignore ? impl->layerMasks[from] & ~(1u << to) : impl->layerMasks[from] | (1u << to);
    };
    set(a, b);
    set(b, a);
    // Every fixture is filtered again, so existing contacts end and new ones may begin.
    for (b2Body* body = impl->world.GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
    }
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (impl->layerMasks[a] & (1u << b)) == 0;
}

bool physics2d::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderSlot* sa = SlotOf(a);
    const ColliderSlot* sb = SlotOf(b);
    if (!sa || !sb) return b2ContactFilter::ShouldCollide(a, b);
    return (masks[sa->layer] & (1u << sb->layer)) != 0;
}

}  // namespace engine
