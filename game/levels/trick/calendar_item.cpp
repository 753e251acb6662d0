// CalendarItem: counting the taps, the year run and the win after it.
#include "game/levels/trick/calendar_item.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/text_label.h"

namespace TrickyTest {

void CalendarItem::OnCreate() {
    ShakingItem::OnCreate();
    ShowYear(startYear);
}

void CalendarItem::BeginLevel() {
    ShakingItem::BeginLevel();
    if (!running && !runDone) ShowYear(startYear);
}

void CalendarItem::ShowYear(int value) {
    yearShown = value;
    if (auto* label = year.Get()) label->text = std::to_string(value);
}

void CalendarItem::OnDoneShaking() {
    ShakingItem::OnDoneShaking();
    --touchCount;
    if (touchCount > 0) return;
    if (Level* l = GetLevel()) l->DisableTouches();
    if (engine::Animator* a = animator.Get())
        a->SetTrigger("win");
    else
        OnAnimationEnd();  // nothing to wait for without an animation
}

void CalendarItem::OnAnimationEnd() {
    if (running || runDone) return;
    running = true;
    accumulator = 0;
}

void CalendarItem::UpdateLevel(float dt) {
    // A run started by this frame's shake end counts from the next frame.
    bool wasRunning = running;
    ShakingItem::UpdateLevel(dt);
    if (running && wasRunning) {
        accumulator += speed * dt;
        int shown = static_cast<int>(std::floor(static_cast<float>(startYear) - accumulator));
        if (shown <= endYear) {
            ShowYear(endYear);
            running = false;
            runDone = true;
            waitTicker = 0;
        } else if (shown != yearShown) {
            ShowYear(shown);
        }
        return;
    }
    if (running || !runDone || IsDeleted()) return;
    waitTicker += dt;
    if (waitTicker >= WAIT_TIMER) {
        if (Level* l = GetLevel()) l->TriggerWin();
        Delete();
    }
}

}  // namespace TrickyTest
