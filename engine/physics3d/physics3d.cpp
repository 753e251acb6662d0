// Physics3D's static entry points, forwarding to the running engine's world, and component registration.
#include "engine/physics3d/physics3d.h"

#include "engine/core/reflect.h"
#include "engine/physics3d/hinge_joint.h"
#include "engine/physics3d/internal/physics_world3d.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/shape_colliders.h"

namespace engine {

Vector3 Physics3D::Gravity() {
    auto* world = PhysicsWorld3D::Get();
    return world ? world->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics3D::SetGravity(const Vector3& value) {
    if (auto* world = PhysicsWorld3D::Get()) world->SetGravity(value);
}

void Physics3D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* world = PhysicsWorld3D::Get()) world->IgnoreLayerCollision(a, b, ignore);
}

bool Physics3D::GetIgnoreLayerCollision(int a, int b) {
    auto* world = PhysicsWorld3D::Get();
    return world && world->GetIgnoreLayerCollision(a, b);
}

bool Physics3D::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                        bool hitTriggers) {
    auto* world = PhysicsWorld3D::Get();
    return world && world->Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics3D::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                bool hitTriggers) {
    auto* world = PhysicsWorld3D::Get();
    return world ? world->OverlapSphere(center, radius, layerMask, hitTriggers) : std::vector<Collider*>{};
}

void RegisterPhysics3DComponents() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<Collider>("Collider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<HingeJoint>("HingeJoint");
}

}  // namespace engine
