// BallLevel: a riddle in which the player pulls back and flicks a ball towards a hole.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/levels/trick/trick_level.h"

namespace engine {
class Transform;
}

namespace TrickyTest {

class BallItem;
class HoleItem;

/// A trick level without 2D gravity while it runs (restored at its end). While the ball is idle and the
/// hole is not held, a press anywhere aims: pulling back by d aims the ball along d at a strength of
/// min(|d|, MAX_SPEED), shown by the `path` dots; the release flicks it with strength × forceFactor.
/// Main thread only.
class BallLevel : public Level {
public:
    static constexpr float MAX_SPEED = 2.0f;

    template <typename B>
    static void Reflect(B& b);

    void BeginLevel(bool isRefresh) override;
    void EndLevel(bool isRefresh) override;
    void UpdateLevel(float dt) override;

    bool IsAiming() const { return isTouchDown; }
    float Speed() const { return speed; }

    engine::Handle<BallItem> ballItem;
    engine::Handle<HoleItem> holeItem;
    float forceFactor = 5;
    std::vector<engine::Handle<engine::GameObject>> path;

private:
    void ShowPath(bool visible);
    void Aim(float dt);

    engine::Vector2 savedGravity;
    bool gravitySaved = false;
    float speed = 0;
    bool isTouchDown = false;
    engine::Vector3 startPos;
    engine::Vector3 direction;
    float timeOffset = 0;
};

}  // namespace TrickyTest
