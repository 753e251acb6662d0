// BallLevel: gravity off while it runs, aiming by pulling back, the aiming dots and the flick.
#include "game/levels/trick/ball_level.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/levels/trick/ball_item.h"
#include "game/levels/trick/feedback.h"
#include "game/ui/input_wrapper.h"

namespace TrickyTest {

// Lets the player pull back and flick the ball while 2D gravity is off. Gravity is saved only if
// no saved value is held, so a repeated begin cannot store the zero set here, and EndLevel puts it
// back. A kinematic ball is made dynamic, since impulses do not move kinematic bodies. UpdateLevel
// decides whether aiming is allowed, and Aim turns the pull into speed and direction, moves the
// dots and hands the impulse to the ball on release.
void BallLevel::BeginLevel(bool isRefresh) {
    Level::BeginLevel(isRefresh);
    if (!gravitySaved) {
        savedGravity = engine::Physics2D::Gravity();
        gravitySaved = true;
    }
    engine::Physics2D::SetGravity({0, 0});
    if (BallItem* ball = ballItem.Get()) {
        if (auto* body = ball->body.Get(); body && body->IsKinematic())
            body->SetBodyType(engine::BodyType2D::DYNAMIC);
    }
    ShowPath(false);
}

void BallLevel::EndLevel(bool isRefresh) {
    Level::EndLevel(isRefresh);
    if (gravitySaved) engine::Physics2D::SetGravity(savedGravity);
    gravitySaved = false;
}

void BallLevel::ShowPath(bool visible) {
    for (auto& dot : path) {
        if (engine::GameObject* o = dot.Get()) o->SetActive(visible);
    }
}

void BallLevel::UpdateLevel(float dt) {
    Level::UpdateLevel(dt);
    BallItem* ball = ballItem.Get();
    const HoleItem* hole = holeItem.Get();
    if (!ball || !ball->IsIdle() || (hole && hole->IsTouchOnItem()) || !EnableTouch()) {
        // An aim interrupted here is dropped without a flick.
        if (isTouchDown) ShowPath(false);
        isTouchDown = false;
        return;
    }
    Aim(dt);
}

void BallLevel::Aim(float dt) {
    BallItem* ball = ballItem.Get();
    engine::Vector3 touch;
    const bool held = OstrilonGame::InputWrapper::IsTouchOnScreen() &&
                      !OstrilonGame::InputWrapper::GetTouchUp(0) && Feedback::TouchWorld(touch);
    // Only the start of a press is checked, so an aim already under way may pass over the UI.
    if (held && !isTouchDown && OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    if (held) {
        if (!isTouchDown) {
            isTouchDown = true;
            startPos = touch;
            speed = 0;
            timeOffset = 0;
            ShowPath(true);
        }
        // The ball flies opposite to the pull: dragging 3 units left gives direction (1, 0) and a
        // speed capped at 2.
        engine::Vector3 d = startPos - touch;
        d.z = 0;
        speed = std::min(d.Magnitude(), MAX_SPEED);
        direction = d.Normalized();
        // The offset wraps at 1, where each dot reaches the spot the next one started from, so the
        // row seems to flow on. At speed 2 and offset 0.5 the dots stand 1, 3 and 5 units from the
        // ball.
        timeOffset = std::fmod(timeOffset + dt, 1.0f);
        engine::Vector3 from = ball->GetTransform().Position();
        for (size_t i = 0; i < path.size(); ++i) {
            if (engine::GameObject* o = path[i].Get())
                o->GetTransform().SetPosition(from +
                                              direction * ((timeOffset + static_cast<float>(i)) * speed));
        }
        return;
    }
    if (!isTouchDown) return;
    isTouchDown = false;
    ShowPath(false);
    // A full pull of 2 with forceFactor 5 gives an impulse of 10; a press without a pull leaves
    // the ball idle.
    if (speed > 0) ball->ApplyForce(direction * (speed * forceFactor));
    speed = 0;
}

}  // namespace TrickyTest
