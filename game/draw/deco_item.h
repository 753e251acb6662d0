// DecoItem: scenery the character must not bump into.
#pragma once

#include "engine/physics3d/collision.h"
#include "game/draw/level_item.h"

namespace DrawPuzzle3DGame {

/// A solid decoration. While the level has no result, a bomb touching it bursts there, and the character
/// touching it with anything but its feet (the collider "stand") is hurt: impact, explosion and loss.
/// Main thread only.
class DecoItem : public LevelItem, public engine::CollisionListener3D {
public:
    static constexpr const char* SAFE_COLLIDER = "stand";
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace DrawPuzzle3DGame
