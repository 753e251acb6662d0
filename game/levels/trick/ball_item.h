// BallItem and HoleItem: a ball flicked across the board and the hole the player drags into its path.
#pragma once

#include "engine/core/handle.h"
#include "engine/input/touch_listener.h"
#include "engine/math/vector3.h"
#include "engine/physics2d/collision2d.h"
#include "game/levels/trick/trick_level.h"

namespace engine {
class Rigidbody2D;
}

namespace TrickyTest {

class BallLevel;

/// A dynamic 2D body with a trigger collider, dragged with the finger. Released over another collider it
/// is a wrong move and jumps back to where it last rested validly. Main thread only.
class HoleItem : public LevelItem, public engine::TouchListener, public engine::CollisionListener2D {
public:
    template <typename B>
    static void Reflect(B& b);

    void BeginLevel() override;
    void OnTouchDown(const engine::TouchInfo& info) override;
    void OnTouchDrag(const engine::TouchInfo& info) override;
    void OnTouchUp(const engine::TouchInfo& info) override;
    void OnTap(const engine::TouchInfo& info) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool IsTouchOnItem() const { return isTouchOnItem; }
    int ContactCount() const { return contactCount; }
    const engine::Vector3& LastPosition() const { return lastPosition; }

private:
    void Release();

    engine::Vector3 lastPosition;
    bool isTouchOnItem = false;
    BallLevel* ballLevel = nullptr;
    int contactCount = 0;
};

/// The ball of a BallLevel: flicked by ApplyForce, slowed by FRICTION each physics step; a ball that stops
/// short is a wrong move and goes back to its start; one that runs over a hole's trigger rolls into it in
/// WIN_TIMER seconds and wins the level. Main thread only.
class BallItem : public LevelItem, public engine::CollisionListener2D {
public:
    enum class State { IDLE = 0, RUNNING = 1, ROLL_IN_HOLE = 2 };
    static constexpr float WIN_TIMER = 0.25f;

    template <typename B>
    static void Reflect(B& b);

    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void FixedUpdateLevel(float dt) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    /// An impulse (newton seconds); ignored while the ball runs.
    void ApplyForce(const engine::Vector3& force);
    /// The ball falls with the world's gravity from now on.
    void ActiveGravity();
    bool IsIdle() const { return state == State::IDLE; }
    State GetState() const { return state; }
    const engine::Vector3& DefaultPosition() const { return defaultPosition; }

    engine::Handle<engine::Rigidbody2D> body;
    float FRICTION = 0.1f;

private:
    void StopShort();

    engine::Vector3 defaultPosition;
    State state = State::IDLE;
    engine::Vector3 lastPosition;
    float ticker = 0;
    bool isHitHole = false;
    engine::Vector3 holePosition;
    /// The impulse reaches the body in the next physics step; friction waits for it.
    bool launched = false;
};

}  // namespace TrickyTest
