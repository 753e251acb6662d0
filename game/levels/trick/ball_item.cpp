// BallItem and HoleItem: the flick, friction and the roll into the hole; dragging the hole and its checks.
#include "game/levels/trick/ball_item.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/levels/trick/ball_level.h"
#include "game/levels/trick/feedback.h"

namespace TrickyTest {

// Runs the dragged hole and the flicked ball of a ball riddle. The hole counts its trigger
// contacts while it moves, and Release uses that count to accept the new place or jump back to
// lastPosition. The ball goes from IDLE to RUNNING in ApplyForce; FixedUpdateLevel then slows it
// until it either stops short and is IDLE again or has touched a hole and enters ROLL_IN_HOLE.
// From there UpdateLevel moves it by interpolation and triggers the win.
void HoleItem::BeginLevel() {
    LevelItem::BeginLevel();
    ballLevel = dynamic_cast<BallLevel*>(GetLevel());
    lastPosition = GetTransform().Position();
}

void HoleItem::OnTouchDown(const engine::TouchInfo& info) {
    (void)info;
    const Level* l = GetLevel();
    if (!l || !l->EnableTouch()) return;
    isTouchOnItem = true;
}

void HoleItem::OnTouchDrag(const engine::TouchInfo& info) {
    (void)info;
    if (!isTouchOnItem) return;
    engine::Vector3 touch;
    if (Feedback::TouchWorld(touch)) {
        // The hole keeps its own depth; only x and y follow the finger.
        touch.z = GetTransform().Position().z;
        GetTransform().SetPosition(touch);
    } else {
        engine::Log::Error("[Corvane]", "catch touch exception on some devices. Message: no touch position");
        GetTransform().SetPosition(lastPosition);
    }
}

void HoleItem::OnTouchUp(const engine::TouchInfo& info) {
    (void)info;
    Release();
}

void HoleItem::OnTap(const engine::TouchInfo& info) {
    (void)info;
    Release();
}

void HoleItem::Release() {
    // Both OnTouchUp and OnTap end here, and the flag makes a second call for the same touch do
    // nothing.
    if (!isTouchOnItem) return;
    isTouchOnItem = false;
    if (contactCount > 0) {
        Feedback::Wrong(GetLevel(), GetTransform().Position());
        GetTransform().SetPosition(lastPosition);
    } else {
        // Only a release free of contacts becomes the new place to return to.
        lastPosition = GetTransform().Position();
    }
}

void HoleItem::OnTriggerEnter2D(engine::Collider2D& other) {
    (void)other;
    ++contactCount;
}

void HoleItem::OnTriggerExit2D(engine::Collider2D& other) {
    (void)other;
    // An exit whose enter was not counted must not push the count below zero, or a later overlap
    // would go unnoticed.
    if (contactCount > 0) --contactCount;
}

void BallItem::BeginLevel() {
    LevelItem::BeginLevel();
    defaultPosition = GetTransform().Position();
}

void BallItem::ApplyForce(const engine::Vector3& force) {
    if (state == State::RUNNING) return;
    if (auto* b = body.Get()) b->AddForce({force.x, force.y}, engine::ForceMode2D::IMPULSE);
    state = State::RUNNING;
    // Friction has to wait again for this new impulse to show up as velocity.
    launched = false;
}

void BallItem::ActiveGravity() {
    if (auto* b = body.Get()) b->SetGravityScale(1);
}

void BallItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.GetGameObject().GetComponent<HoleItem>()) return;
    isHitHole = true;
    // The position is copied on entry, and the roll heads for this point.
    holePosition = other.GetTransform().Position();
}

void BallItem::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.GetGameObject().GetComponent<HoleItem>()) isHitHole = false;
}

void BallItem::StopShort() {
    // Taken before the ball jumps back, so the wrong mark appears where it stopped.
    engine::Vector3 at = GetTransform().Position();
    if (auto* b = body.Get()) b->SetVelocity({0, 0});
    GetTransform().SetPosition(defaultPosition);
    state = State::IDLE;
    Feedback::Wrong(GetLevel(), at);
}

void BallItem::FixedUpdateLevel(float dt) {
    (void)dt;
    auto* b = body.Get();
    if (state != State::RUNNING || !b) return;
    if (isHitHole) {
        // Without this the body would keep its speed and pull against the positions UpdateLevel
        // sets.
        b->SetVelocity({0, 0});
        lastPosition = GetTransform().Position();
        ticker = 0;
        state = State::ROLL_IN_HOLE;
        return;
    }
    engine::Vector2 v = b->Velocity();
    // Until the impulse has acted, the velocity is zero, and the check below would take that for a
    // ball that stopped short.
    if (!launched) {
        launched = v.SqrMagnitude() > 0;
        if (!launched) return;
    }
    engine::Vector2 slowed = v - v.Normalized() * FRICTION;
    // With FRICTION 0.1 a speed of 1 becomes 0.9, but 0.05 would turn into 0.05 backwards; the
    // negative dot product catches that reversal and ends the run.
    if (engine::Vector2::Dot(slowed, v) <= 0 || slowed.Magnitude() < std::numeric_limits<float>::min()) {
        StopShort();
        return;
    }
    b->SetVelocity(slowed);
}

void BallItem::UpdateLevel(float dt) {
    // The state stays ROLL_IN_HOLE after the win, so the inactive object is what prevents a second
    // one.
    if (state != State::ROLL_IN_HOLE || !GetGameObject().ActiveSelf()) return;
    ticker = std::min(ticker + dt, WIN_TIMER);
    // 4 * WIN_TIMER is 1, so the easing is complete just as the timer ends.
    float t = Feedback::EaseOut(0, 1, 4 * ticker);
    GetTransform().SetPosition(engine::Vector3::Lerp(lastPosition, holePosition, t));
    if (ticker < WIN_TIMER) return;
    engine::Vector3 at = GetTransform().Position();
    GetGameObject().SetActive(false);
    Feedback::Right(GetLevel(), at, true);
    if (Level* l = GetLevel()) l->TriggerWin();
}

}  // namespace TrickyTest
