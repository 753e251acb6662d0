// VehicleItem's crossings and wrong touches; RunnerItem's result and RunToItem's short run.
#include "game/levels/trick/vehicle_item.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/levels/trick/feedback.h"

namespace TrickyTest {

// Moves level objects by interpolating positions each frame or by setting animator parameters. The
// vehicle captures its start and end points once, from the display object or else its own
// transform, then UpdateLevel alternates Running and Idle through SetState. The runner latches its
// first result, and the run-to item counts a timer down towards its target.
void VehicleItem::Prepare() {
    if (prepared) return;
    prepared = true;
    engine::GameObject* shown = display.Get();
    engine::Transform* t = shown ? &shown->GetTransform() : &GetTransform();
    startPos = t->LocalPosition();
    float sign = direction == DIRECTION::RIGHT ? 1.0f : -1.0f;
    destPos = startPos + engine::Vector3(sign * Distance, 0, 0);
}

void VehicleItem::BeginLevel() {
    LevelItem::BeginLevel();
    Prepare();
    if (delaySpawn > 0) {
        state = State::Idle;
        waitingTimer = delaySpawn;
    } else {
        SetState(State::Running);
    }
}

void VehicleItem::SetState(State value) {
    // A stop request turns whichever state is asked for into None, which UpdateLevel ignores. A
    // car in mid-crossing therefore finishes and stays at destPos, and a waiting one never returns
    // to startPos.
    if (shouldStop) value = State::None;
    state = value;
    ticker = 0;
    if (value == State::Running) {
        if (engine::GameObject* o = display.Get()) o->GetTransform().SetLocalPosition(startPos);
    }
}

void VehicleItem::UpdateLevel(float dt) {
    Prepare();
    if (state == State::Running) {
        ticker += dt;
        // Clamping keeps a long frame from overshooting destPos, and a RunTimer of zero or less
        // completes the crossing in one update instead of dividing by it.
        float f = RunTimer > 0 ? std::min(ticker / RunTimer, 1.0f) : 1.0f;
        if (engine::GameObject* o = display.Get())
            o->GetTransform().SetLocalPosition(engine::Vector3::Lerp(startPos, destPos, f));
        if (f >= 1) {
            SetState(State::Idle);
            waitingTimer = delayRetry;
        }
    } else if (state == State::Idle) {
        waitingTimer -= dt;
        if (waitingTimer <= 0) SetState(State::Running);
    }
}

void VehicleItem::OnTouchUp(const engine::TouchInfo& info) {
    Level* l = GetLevel();
    if (!l || !l->EnableTouch()) return;
    engine::Vector3 at = info.hit ? info.point : GetTransform().Position();
    if (!info.hit) engine::Log::Error("[DragItem]", "the touch position cannot be read");
    Feedback::Wrong(l, at);
}

void RunnerItem::TriggerRun() {
    if (engine::Animator* a = animator.Get()) a->SetBool("run", true);
}

void RunnerItem::TriggerWin() {
    // The flag is shared with TriggerLose, so a win after a loss is ignored, as is a repeated win.
    if (hasResult) return;
    hasResult = true;
    // Without an animation to end it, the result is at once.
    if (engine::Animator* a = animator.Get())
        a->SetTrigger("win");
    else
        OnWinEnd();
}

void RunnerItem::TriggerLose() {
    if (hasResult) return;
    hasResult = true;
    if (engine::Animator* a = animator.Get())
        a->SetTrigger("lose");
    else
        OnLoseEnd();
}

void RunnerItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!goalName.empty() && other.GetGameObject().Name() == goalName) TriggerWin();
}

void RunToItem::GotoTransform(engine::Transform* transform) {
    if (!transform) return;
    // Starting from the current position lets a new target take over in mid-run without a jump.
    startPos = GetTransform().Position();
    destination = transform->Position();
    ticker = RUN_TIMER;
}

void RunToItem::GotoPath(std::string path) {
    if (engine::GameObject* target = engine::SceneManager::FindInLoadedScenes(path))
        GotoTransform(&target->GetTransform());
}

void RunToItem::UpdateLevel(float dt) {
    if (ticker <= 0) return;
    ticker = std::max(ticker - dt, 0.0f);
    // The factor 4 is 1 / RUN_TIMER and must change with it. The eased input falls from 1 to 0:
    // with 0.2 seconds left it is 0.8. That is why Lerp takes destination first.
    float t = Feedback::EaseIn(0, 1, 4 * ticker);
    GetTransform().SetPosition(engine::Vector3::Lerp(destination, startPos, t));
}

}  // namespace TrickyTest
