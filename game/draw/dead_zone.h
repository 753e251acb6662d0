// DeadZone: a pit; the character falling in is staged by the level and lost, the brain is lost at once.
#pragma once

#include "engine/physics3d/collision.h"
#include "game/draw/level_item.h"

namespace DrawPuzzle3DGame {

/// Carries a trigger collider on the layer "Result". Main thread only.
class DeadZone : public LevelItem, public engine::CollisionListener3D {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace DrawPuzzle3DGame
