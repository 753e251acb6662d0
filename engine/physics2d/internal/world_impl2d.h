// Internal to the 2D physics library: the Box2D objects behind each body and collider, and the world state.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/collision2d.h"
#include "engine/physics2d/internal/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

namespace physics2d {

inline b2Vec2 ToB2(const Vector2& v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

struct ColliderSlot;

struct BodySlot {
    Rigidbody2D* component = nullptr;
    b2Body* body = nullptr;
    uint64_t stamp = UINT64_MAX;
    bool massDirty = true;
    /// Linear velocity just before the last step: the speed of an impact, before the solver took it away.
    Vector2 velocityBefore;
    /// A kinematic body whose transform code moved is driven there over the step by a velocity (so it
    /// pushes what it meets), then put exactly in place with its own velocity given back.
    bool driven = false;
    b2Vec2 drivenPosition;
    float drivenAngle = 0;
    b2Vec2 ownVelocity;
    float ownAngularVelocity = 0;
};

struct ColliderSlot {
    Collider2D* component = nullptr;
    /// The body it is part of, or nullptr when static.
    BodySlot* owner = nullptr;
    /// A static collider's own body.
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    /// Placement relative to the body when built, and the scale built for.
    Vector2 relativePosition;
    float relativeAngle = 0;
    Vector2 builtScale;
    uint64_t stamp = UINT64_MAX;
    uint32_t shapeVersion = UINT32_MAX;
    int layer = -1;
    bool resolve = true;
};

/// Lets two fixtures touch only when the layer matrix allows their layers to meet.
class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const std::array<uint32_t, 32>& masks) : masks(masks) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const std::array<uint32_t, 32>& masks;
};

struct PairState {
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    bool trigger = false;
    /// Contact points as seen from `a`.
    std::vector<ContactPoint2D> points;
};
using PairMap = std::map<std::pair<uint64_t, uint64_t>, PairState>;

inline ColliderSlot* SlotOf(const b2Fixture* f) {
    // b2Fixture::GetUserData has no const form in Box2D 2.4.
    return reinterpret_cast<ColliderSlot*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// Convex pieces (each at most 8 points, counter-clockwise) covering a simple polygon; empty when degenerate.
std::vector<std::vector<b2Vec2>> ConvexPieces(const std::vector<b2Vec2>& outline);

}  // namespace physics2d

struct PhysicsWorld2D::Impl {
    Impl();
    ~Impl();

    /// `dt` is the step about to be taken, or 0 for a query (which teleports kinematic bodies instead).
    void Sync(float dt);
    void DriveBody(physics2d::BodySlot& slot, float dt);
    void FinishDrives();
    void CreateBody(physics2d::BodySlot& slot);
    void MoveBody(physics2d::BodySlot& slot);
    void ApplySettings(physics2d::BodySlot& slot);
    void ApplyMass(physics2d::BodySlot& slot);
    void SyncCollider(physics2d::ColliderSlot& slot);
    void Rebuild(physics2d::ColliderSlot& slot, physics2d::BodySlot* owner);
    void BuildFixtures(physics2d::ColliderSlot& slot, b2Body& body);
    void DropFixtures(physics2d::ColliderSlot& slot);
    void DropCollider(physics2d::ColliderSlot& slot);
    void WakeTouching(b2Body& moved);
    void WriteBack();
    void CollectPairs();
    void DeliverNotices();
    physics2d::BodySlot* OwnerOf(const Collider2D& collider) const;

    std::array<uint32_t, 32> layerMasks;
    physics2d::LayerFilter filter{layerMasks};
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<std::unique_ptr<physics2d::BodySlot>> bodies;
    std::vector<std::unique_ptr<physics2d::ColliderSlot>> colliders;
    physics2d::PairMap previousPairs;
    physics2d::PairMap currentPairs;
};

}  // namespace engine
