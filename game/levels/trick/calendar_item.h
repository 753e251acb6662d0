// CalendarItem: a calendar torn off by taps; its last page starts a run of the years that ends in the win.
#pragma once

#include "engine/core/handle.h"
#include "game/levels/trick/shaking_item.h"

namespace engine {
class Animator;
class TextLabel;
}  // namespace engine

namespace TrickyTest {

/// After touchCount whole shakes it plays the animator trigger "win" and stops the level's touches; the
/// animation's end (OnAnimationEnd) runs the year label from startYear down to endYear at `speed` years a
/// second, and WAIT_TIMER seconds later the level wins and the item removes itself. Main thread only.
class CalendarItem : public ShakingItem {
public:
    static constexpr float WAIT_TIMER = 0.5f;
    template <typename B>
    static void Reflect(B& b);

    void OnCreate() override;
    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void OnDoneShaking() override;
    /// Called by the calendar's win animation at its end.
    void OnAnimationEnd();

    int YearShown() const { return yearShown; }
    bool IsRunning() const { return running; }

    int touchCount = 3;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::TextLabel> year;
    float speed = 40.0f;
    int startYear = 2081;
    int endYear = 2021;

private:
    void ShowYear(int value);

    bool running = false;
    bool runDone = false;
    float accumulator = 0;
    float waitTicker = 0;
    int yearShown = 0;
};

}  // namespace TrickyTest
