// Internal to the 3D physics library: the state behind PhysicsWorld3D, shared by its source files.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/physics_world3d.h"
#include "engine/physics3d/world_slots3d.h"

namespace engine {

namespace physics3d {

/// Decides which pairs of Bullet objects may touch: never two parts of one body, never two objects that
/// cannot move, and only layers the matrix lets meet.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::array<uint32_t, 32>& masks) : masks(masks) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    const std::array<uint32_t, 32>& masks;
};

/// One touching pair of colliders, keyed by their instance ids (lower first).
struct PairState {
    Handle<Collider> a;
    Handle<Collider> b;
    bool trigger = false;
    /// Contact points as seen from `a`.
    std::vector<ContactPoint> points;
    /// Steps in a row the pair has been kept touching without contact points.
    int missing = 0;
};
using PairKey = std::pair<uint64_t, uint64_t>;
using PairMap = std::map<PairKey, PairState>;

/// Volume of a shape, for spreading a body's mass over its colliders.
float ShapeVolume(const ShapeDesc& desc, const Vector3& scale);
/// A Bullet shape for a collider's description at the given (absolute) world scale.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, const Vector3& scale);
/// Bullet's damping factor for our per-second drag at the fixed step.
float DragToDamping(float drag);
/// Gives a Bullet object a collider's friction and bounciness.
void ApplyMaterial(btCollisionObject& object, const Collider& collider);
/// The swept-sphere radius for continuous collision of a compound: a little under half its thinnest
/// child's smallest extent, so a fast thin part cannot pass through a wall between two steps.
float ContinuousCollisionRadius(const btCompoundShape& compound);

}  // namespace physics3d

struct PhysicsWorld3D::Impl {
    Impl();
    ~Impl();

    void Sync();
    void SyncCollider(physics3d::ColliderSlot& slot);
    void PlaceInBody(physics3d::ColliderSlot& slot, physics3d::BodySlot& owner);
    void SyncColliderObject(physics3d::ColliderSlot& slot);
    void DetachCollider(physics3d::ColliderSlot& slot);
    std::unique_ptr<btCompoundShape> BuildCompound(physics3d::BodySlot& slot);
    void RebuildBody(physics3d::BodySlot& slot);
    void ApplyMotionKind(physics3d::BodySlot& slot);
    void MoveBody(physics3d::BodySlot& slot);
    void ApplySettings(physics3d::BodySlot& slot);
    void RebuildJoint(physics3d::JointSlot& slot);
    void DropJoint(physics3d::JointSlot& slot);
    void WakeTouching(const std::vector<const btCollisionObject*>& moved);
    void WriteBack();
    /// Around each step: remembers where continuous bodies start, then cuts short steps that passed
    /// through something.
    void BeginContinuous();
    void ClampContinuous();
    void CollectPairs();
    void DeliverNotices();
    /// Takes an object out of the broadphase and puts it back, so its pairs are filtered afresh.
    void Reenter(btCollisionObject* object);
    btTransform ObjectFrame(const Transform& transform) const;
    physics3d::ColliderSlot* SlotAt(const btCollisionObject* object, int childIndex) const;
    physics3d::BodySlot* OwnerOf(const Collider& collider) const;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::array<uint32_t, 32> layerMasks;
    physics3d::PairFilter filter{layerMasks};
    std::vector<std::unique_ptr<physics3d::BodySlot>> bodies;
    std::vector<std::unique_ptr<physics3d::ColliderSlot>> colliders;
    std::vector<std::unique_ptr<physics3d::JointSlot>> joints;
    std::vector<const btCollisionObject*> movedFixed;
    std::vector<std::pair<physics3d::BodySlot*, btVector3>> continuousStarts;
    physics3d::PairMap previousPairs;
    physics3d::PairMap currentPairs;
    bool aabbsStale = false;
};

}  // namespace engine
