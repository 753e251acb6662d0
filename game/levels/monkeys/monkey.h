// TrickyTest::Monkeys::Monkey: a monkey that waits on its branch, jumps, and either drops into the hole or
// misses and climbs back to try again.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/math/vector3.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/monkeys/monkeys_level.h"

namespace TrickyTest::Monkeys {

/// Waits `waitingTime` seconds after the level start, sets its animator bool "jump" and lets its body fall.
/// Entering a trigger named "hole" while jumping counts for the level; touching anything solid first is a
/// miss: `missEvent` fires and, RETRY_TIMER seconds later, the monkey is back on its branch and jumps again.
/// Main thread only.
class Monkey : public LevelItem, public engine::CollisionListener3D {
public:
    static constexpr float RETRY_TIMER = 1.0f;
    enum class State { WAITING, JUMPING, MISSED, IN_HOLE };

    template <typename B>
    static void Reflect(B& b) {
        b.Field("meshRenderer", &Monkey::meshRenderer)
            .Field("animator", &Monkey::animator)
            .Field("body", &Monkey::body)
            .Field("waitingTime", &Monkey::waitingTime)
            .Field("missEvent", &Monkey::missEvent);
    }

    void OnCreate() override;
    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The sorting order of its picture.
    void SetRenderOrder(int orderID);

    State CurrentState() const { return state; }

    engine::Handle<engine::SpriteRenderer> meshRenderer;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Rigidbody> body;
    float waitingTime = 0.1f;
    engine::SceneEvent missEvent;

private:
    void Jump();
    void Perch();
    void SetJump(bool value);

    State state = State::WAITING;
    float ticker = 0;
    engine::Vector3 perch;
};

}  // namespace TrickyTest::Monkeys
