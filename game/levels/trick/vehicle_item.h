// VehicleItem: a car that keeps crossing the picture and must not be touched; RunnerItem and RunToItem.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/input/touch_listener.h"
#include "engine/math/vector3.h"
#include "engine/physics2d/collision2d.h"
#include "game/levels/trick/trick_level.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace TrickyTest {

/// Drives `display` from its rest position Distance along x (RIGHT: +x) in RunTimer seconds, waits
/// delayRetry seconds and drives again from the start; StopTraffic parks it at the next change of state.
/// A touch released after going down on it is a wrong tap, moving or parked. Main thread only.
class VehicleItem : public LevelItem, public engine::TouchListener {
public:
    enum class DIRECTION { LEFT = 0, RIGHT = 1 };
    enum class State { None = 0, Idle = 1, Running = 2 };

    template <typename B>
    static void Reflect(B& b);

    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void OnTouchUp(const engine::TouchInfo& info) override;

    void StopTraffic() { shouldStop = true; }
    void SetState(State value);
    State GetState() const { return state; }

    float delaySpawn = 0;
    float delayRetry = 0.5f;
    float RunTimer = 1;
    float Distance = 0.5f;
    DIRECTION direction = DIRECTION::RIGHT;
    engine::Handle<engine::GameObject> display;

private:
    void Prepare();

    State state = State::None;
    float ticker = 0;
    float waitingTimer = 0;
    engine::Vector3 startPos, destPos;
    bool shouldStop = false;
    bool prepared = false;
};

/// A runner whose animator runs ("run" bool) and ends in "win" or "lose" (the first one counts); entering
/// the 2D trigger named goalName is the win. The animations' last events call OnWinEnd / OnLoseEnd.
class RunnerItem : public LevelItem, public engine::CollisionListener2D {
public:
    template <typename B>
    static void Reflect(B& b);

    void TriggerRun();
    void TriggerWin();
    void TriggerLose();
    void OnWinEnd() { winEvent.Invoke(); }
    void OnLoseEnd() { loseEvent.Invoke(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool HasResult() const { return hasResult; }

    engine::Handle<engine::Animator> animator;
    std::string goalName;
    engine::SceneEvent winEvent, loseEvent;

private:
    bool hasResult = false;
};

/// Moves its object to a target's world position in RUN_TIMER seconds, easing in.
class RunToItem : public LevelItem {
public:
    static constexpr float RUN_TIMER = 0.25f;

    template <typename B>
    static void Reflect(B& b);

    void GotoTransform(engine::Transform* transform);
    /// GotoTransform with the object at a scene path ("/Goal"), for scene events.
    void GotoPath(std::string path);
    void UpdateLevel(float dt) override;

private:
    engine::Vector3 startPos, destination;
    float ticker = 0;
};

}  // namespace TrickyTest
