// PlatformFan: a fan whose wind column pushes bodies up along its up direction.
#pragma once

#include "engine/physics3d/collision.h"
#include "engine/physics3d/rigidbody.h"
#include "game/draw/platform_item.h"

namespace DrawPuzzle3DGame {

/// Stretches its column (`platform`, holding the trigger zone) vertically from 2 to 10 units. Every
/// collider of a physical item staying in the zone adds an acceleration of windForce / max(colliders − 1,
/// 1) along the fan's up direction, so a body feels about windForce whatever it is made of. The wind
/// stops once the level shows a result or the character falls. The fan's root carries a kinematic body so
/// the zone's notices reach it. Main thread only.
class PlatformFan : public PlatformItem, public engine::CollisionListener3D {
public:
    template <typename B>
    static void Reflect(B& b);
    float MIN_SCALE() const override { return 2; }
    float MAX_SCALE() const override { return 10; }
    bool ResizeHorizontal() const override { return false; }
    void BeginLevel() override;
    void OnTriggerStay(engine::Collider& other) override;

    engine::ForceMode mode = engine::ForceMode::ACCELERATION;
    float windForce = 1;
};

}  // namespace DrawPuzzle3DGame
