// Physics2D's static entry points, forwarding to the running engine's 2D world, and component registration.
#include "engine/physics2d/physics2d.h"

#include "engine/core/reflect.h"
#include "engine/physics2d/internal/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/shape_colliders2d.h"

namespace engine {

Vector2 Physics2D::Gravity() {
    auto* world = PhysicsWorld2D::Get();
    return world ? world->Gravity() : Vector2(0, -9.81f);
}

void Physics2D::SetGravity(const Vector2& value) {
    if (auto* world = PhysicsWorld2D::Get()) world->SetGravity(value);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* world = PhysicsWorld2D::Get()) world->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    auto* world = PhysicsWorld2D::Get();
    return world && world->GetIgnoreLayerCollision(a, b);
}

bool Physics2D::Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit, float distance,
                        uint32_t layerMask, bool hitTriggers) {
    auto* world = PhysicsWorld2D::Get();
    return world && world->Raycast(origin, direction, hit, distance, layerMask, hitTriggers);
}

std::vector<Collider2D*> Physics2D::OverlapCircle(const Vector2& center, float radius, uint32_t layerMask,
                                                  bool hitTriggers) {
    auto* world = PhysicsWorld2D::Get();
    return world ? world->OverlapCircle(center, radius, layerMask, hitTriggers) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::OverlapPoint(const Vector2& point, uint32_t layerMask, bool hitTriggers) {
    auto* world = PhysicsWorld2D::Get();
    return world ? world->OverlapPoint(point, layerMask, hitTriggers) : std::vector<Collider2D*>{};
}

void RegisterPhysics2DComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<Collider2D>("Collider2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace engine
