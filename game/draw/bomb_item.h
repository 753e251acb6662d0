// BombItem: a bomb that hangs until the action, then falls and bursts on touching an actor.
#pragma once

#include "engine/math/vector3.h"
#include "engine/physics3d/collision.h"
#include "game/draw/physic_item.h"

namespace DrawPuzzle3DGame {

/// Kinematic until the level's TriggerAction, then it falls. Its first contact with another actor (not
/// a drawn body nor scenery) bursts it: the sound, the level's explosion, and a push of explodePower on
/// every body within `radius` but the character's, after which the bomb's object is switched off. A
/// bomb that meets the character or the brain loses the level (the brain is deleted). Main thread only.
class BombItem : public ActionItem {
public:
    template <typename B>
    static void Reflect(B& b);
    ItemType GetItemType() const override { return ItemType::BOMB; }
    void OnCreate() override;
    void TriggerAction() override;
    void TriggerFloating() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Bursts at `explodePos` (also called by decorations the bomb touches).
    void Explode(const engine::Vector3& explodePos);

    float radius = 5;
    float explodePower = 900;

private:
    void SetKinematic(bool value);
};

}  // namespace DrawPuzzle3DGame
