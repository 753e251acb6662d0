// Internal to the 3D physics library: the state behind PhysicsWorld3D, shared by its source files.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/internal/pair_phases.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/internal/physics_world3d.h"
#include "engine/physics3d/internal/world_slots3d.h"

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

using PairKey = std::pair<uint64_t, uint64_t>;

/// One touching pair of colliders, keyed by their instance ids (lower first).
struct PairState {
    PairKey key;
    Handle<Collider> a;
    Handle<Collider> b;
    bool trigger = false;
    /// Whether each side had a listener when the pair was gathered. A side that starts to listen during a
    /// contact hears it enter; a side hears an exit only if it listened in the step before.
    bool heardA = false;
    bool heardB = false;
    /// Contact points as seen from `a`.
    std::vector<ContactPoint> points;
    /// Steps in a row the pair has been kept touching without contact points.
    int missing = 0;
};

/// The touching pairs of one step, in key order, for ComparePairs. Entries past `count` are left from
/// earlier steps and reused, so a steady scene allocates nothing from step to step.
struct PairList {
    using mapped_type = PairState;
    struct Entry {
        PairKey first;
        PairState second;
    };
    std::vector<Entry> entries;
    size_t count = 0;

    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const {
        return entries.begin() + static_cast<std::ptrdiff_t>(count);
    }
    /// Starts the next pair, with no contact points yet.
    PairState& Add(const PairKey& key) {
        if (count == entries.size()) entries.emplace_back();
        Entry& e = entries[count++];
        e.first = key;
        e.second.points.clear();
        return e.second;
    }
};

/// A contact point of a pair with a listener, as found in this step's walk of the manifolds.
struct Touch {
    PairKey key;
    bool trigger = false;
    ColliderSlot* a = nullptr;
    ColliderSlot* b = nullptr;
    ContactPoint point;
};

/// Touches [begin, end) of the walk that belong to one pair: a manifold's points mostly do, so sorting
/// runs instead of points sorts far fewer and smaller things.
struct TouchRun {
    PairKey key;
    uint32_t begin = 0;
    uint32_t end = 0;
};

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
    /// Carries a pair of the step before that found no points into this step, if it may still touch.
    void KeepIfRebuilt(const physics3d::PairState& before);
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
    /// The listeners that could hear this collider (on its object or its body's object), kept per slot.
    const std::vector<physics3d::HeardBy>& HeardBy(physics3d::ColliderSlot& slot) const;
    /// The collider's listeners that are active and enabled now, in component order, into `out`.
    void ActiveListeners(const Collider& collider, std::vector<CollisionListener3D*>& out) const;
    /// Tells each side of a pair that should hear it, in its own phase.
    void Deliver(const physics3d::PairState& pair, PairPhase phaseA, bool hearA, PairPhase phaseB,
                 bool hearB);
    /// One side's view of a collision, into `view`; `flip` turns the points recorded for `a` round.
    void ViewOf(Collider& self, Collider& other, const physics3d::PairState& pair, bool flip,
                PairPhase phase);

    physics3d::PairList previousPairs;
    physics3d::PairList currentPairs;
    std::vector<physics3d::Touch> touches;
    std::vector<physics3d::TouchRun> runs;
    // Reused while notices go out, so delivering them allocates nothing from step to step.
    std::vector<CollisionListener3D*> toA;
    std::vector<CollisionListener3D*> toB;
    Collision view;
    bool aabbsStale = false;
};

}  // namespace engine
