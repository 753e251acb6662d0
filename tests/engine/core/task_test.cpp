// Task timing against the frame clock, time scale, child tasks, cancellation and owner destruction.
#include <gtest/gtest.h>

#include "engine/core/internal/lifecycle.h"
#include "tests/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

using engine::Task;
using engine::Time;

class TaskTest : public EngineFixture {
protected:
    engine::Component* Owner() {
        if (!owner) owner = Make("Owner")->AddComponent<Probe>();
        return owner;
    }
    engine::Component* owner = nullptr;
};

Task WaitThenMark(double seconds, bool real, uint64_t& resumedOn) {
    if (real) {
        co_await engine::WaitRealSeconds(seconds);
    } else {
        co_await engine::WaitSeconds(seconds);
    }
    resumedOn = Time::FrameCount();
}

TEST_F(TaskTest, ScaledWaitOfOneAndAHalfSecondsResumesOnFrame90At60Fps) {
    uint64_t resumedOn = 0;
    Owner()->StartTask(WaitThenMark(1.5, false, resumedOn));  // started before frame 0, at time 0
    Frames(90);
    EXPECT_EQ(resumedOn, 0u);
    Frames(1);  // frame 90 starts at 90/60 s
    EXPECT_EQ(resumedOn, 90u);
}

TEST_F(TaskTest, TimeScaleZeroHaltsScaledWaitsButNotRealOnes) {
    uint64_t scaled = 0, real = 0;
    Owner()->StartTask(WaitThenMark(0.5, false, scaled));
    Owner()->StartTask(WaitThenMark(0.5, true, real));
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(scaled, 0u);
    EXPECT_EQ(real, 30u);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.0f);
    Time::SetTimeScale(1);
    Frames(31);
    EXPECT_EQ(scaled, 89u);  // frames 60..89 bring scaled time from 0 to 0.5 s
}

Task Sequence(std::vector<std::string>& log) {
    log.push_back("begin@" + std::to_string(Time::FrameCount()));
    co_await engine::NextFrame();
    log.push_back("next@" + std::to_string(Time::FrameCount()));
    co_await engine::EndOfFrame();
    log.push_back("end@" + std::to_string(Time::FrameCount()));
}

TEST_F(TaskTest, NextFrameAndEndOfFrame) {
    std::vector<std::string> log;
    Frames(2);
    auto handle = Owner()->StartTask(Sequence(log));
    EXPECT_EQ(log, std::vector<std::string>{"begin@2"});  // runs at once until its first wait
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"begin@2"});  // frame 2 ran: the next frame is 3
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@2", "next@3", "end@3"}));
    EXPECT_TRUE(handle.IsDone());
}

Task Child(int& steps) {
    co_await engine::WaitSeconds(0.1);
    ++steps;
}

Task Parent(int& steps, bool& flag) {
    co_await Child(steps);
    co_await Child(steps);
    co_await engine::WaitUntil([&flag] { return flag; });
    ++steps;
}

TEST_F(TaskTest, ChildTasksAndWaitUntil) {
    int steps = 0;
    bool flag = false;
    auto handle = Owner()->StartTask(Parent(steps, flag));
    Frames(20);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsDone());
    flag = true;
    Frames(1);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(handle.IsDone());
}

Task AwaitOther(engine::TaskHandle other, bool& after) {
    co_await other;
    after = true;
}

TEST_F(TaskTest, AwaitingAnotherTaskAndCancelling) {
    uint64_t resumedOn = 0;
    bool after = false;
    auto waited = Owner()->StartTask(WaitThenMark(0.5, false, resumedOn));
    Owner()->StartTask(AwaitOther(waited, after));
    Frames(10);
    waited.Cancel();
    EXPECT_TRUE(waited.IsDone());
    Frames(60);
    EXPECT_EQ(resumedOn, 0u);  // cancelled: never resumed
    EXPECT_TRUE(after);        // but its awaiter was released
}

TEST_F(TaskTest, TaskEndsWithoutResumingWhenItsOwnerIsDestroyed) {
    uint64_t resumedOn = 0;
    int steps = 0;
    bool flag = false;
    Owner()->StartTask(WaitThenMark(0.1, false, resumedOn));
    auto parent = Owner()->StartTask(Parent(steps, flag));
    Frames(2);
    engine::Destroy(&Owner()->GetGameObject());
    Frames(30);
    EXPECT_EQ(resumedOn, 0u);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(parent.IsDone());
    EXPECT_EQ(engine->GetScheduler().ActiveCount(), 0u);
}

}  // namespace
}  // namespace enginetest
