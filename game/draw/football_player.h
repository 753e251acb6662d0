// FootballPlayer and FootballItem: a thrower that lobs a ball at the character, and the ball.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/rigidbody.h"
#include "game/draw/physic_item.h"

namespace DrawPuzzle3DGame {

/// On the level's TriggerAction it plays its "throw" animation, which calls ThrowBall at the moment of
/// release: a ball from the level's pool leaves `BallPoint` pushed along the thrower's forward direction
/// with throwForce × FORCE_MULTIPLIER. In user-made levels it is turned to face the character when
/// loaded. Main thread only.
class FootballPlayer : public ActionItem {
public:
    template <typename B>
    static void Reflect(B& b);
    static constexpr float FORCE_MULTIPLIER = 500;

    ItemType GetItemType() const override { return ItemType::ENEMY; }
    void TriggerAction() override;
    void ThrowBall();

    engine::Handle<engine::GameObject> BallPoint;
    float throwForce = 1;
};

/// A thrown ball: bounces off everything, and hitting the character loses the level at once (no result
/// zoom). Main thread only.
class FootballItem : public LevelItem, public engine::CollisionListener3D {
public:
    template <typename B>
    static void Reflect(B& b);
    void OnCreate() override;
    void ApplyForce(const engine::Vector3& force);
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Handle<engine::Rigidbody> body;
};

}  // namespace DrawPuzzle3DGame
