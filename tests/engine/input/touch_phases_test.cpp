// Touch phases from scripted and fed pointers, the mouse as touch 0, tap counts and timing.
#include <gtest/gtest.h>

#include "tests/engine/input/input_fixture.h"

namespace inputtest {
namespace {

using P = TouchPhase;
using Phases = std::vector<TouchPhase>;

class TouchPhasesTest : public InputFixture {};

TEST_F(TouchPhasesTest, ScriptedActionsGiveTheirPhasesFrameByFrame) {
    struct Case {
        const char* name;
        void (*queue)(engine::ScriptedInput&);
        Phases expected;
    };
    const Vector2 at{100, 200};
    const Case cases[] = {
        {"tap",
         [](engine::ScriptedInput& s) {
             s.Tap(InputPoint::AtScreen({100, 200}));
         },
         {P::BEGAN, P::ENDED}},
        // 0.05 s at 60 frames a second: pressed on one frame, released three frames later.
        {"hold",
         [](engine::ScriptedInput& s) {
             s.Hold(InputPoint::AtScreen({100, 200}), 0.05f);
         },
         {P::BEGAN, P::STATIONARY, P::STATIONARY, P::ENDED}},
        {"drag",
         [](engine::ScriptedInput& s) {
             s.Drag({InputPoint::AtScreen({100, 200}), InputPoint::AtScreen({130, 200})}, 0.05f);
         },
         {P::BEGAN, P::MOVED, P::MOVED, P::MOVED, P::ENDED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.queue(*script);
        auto touches = RunScript();
        EXPECT_EQ(PhasesOf(touches), c.expected);
        ASSERT_FALSE(touches.empty());
        EXPECT_EQ(touches.front().position, at);
        Frames(30);  // far enough apart that the next press is not a repeat tap
    }
}

TEST_F(TouchPhasesTest, DragFollowsThePathAndEndsAtItsLastPoint) {
    script->Drag(
        {InputPoint::AtScreen({0, 0}), InputPoint::AtScreen({100, 0}), InputPoint::AtScreen({100, 50})},
        0.25f);
    auto touches = RunScript();
    ASSERT_GE(touches.size(), 4u);
    Vector2 sum;
    float lastPathLength = -1;
    for (const Touch& t : touches) {
        sum += t.deltaPosition;
        // Along an L-shaped path the distance travelled (x + y here) only grows, at a steady pace.
        float travelled = t.position.x + t.position.y;
        EXPECT_GE(travelled, lastPathLength);
        lastPathLength = travelled;
    }
    EXPECT_TRUE(Vector2::Approximately(sum, {100, 50}, 1e-3f));
    EXPECT_EQ(touches.back().position, Vector2(100, 50));
    EXPECT_EQ(touches.back().phase, P::ENDED);
    EXPECT_EQ(touches[touches.size() - 2].position, Vector2(100, 50)) << "the last move reaches the end";
}

TEST_F(TouchPhasesTest, PointsInViewportUnitsScaleToTheScreen) {
    script->Tap(InputPoint::AtViewport({0.5f, 0.25f}));
    auto touches = RunScript();
    ASSERT_FALSE(touches.empty());
    EXPECT_EQ(touches.front().position, Vector2(360, 320));
}

TEST_F(TouchPhasesTest, PinchMovesTwoFingersApartSymmetrically) {
    script->Pinch(InputPoint::AtScreen({360, 640}), 100, 300, 0.1f);
    engine->RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, 100);
    float spread = 0;
    while (Input::TouchCount() == 2 && Input::GetTouch(0).phase != P::ENDED) {
        EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x + Input::GetTouch(1).position.x, 720) << "centred";
        spread = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
        engine->RunFrame();
    }
    EXPECT_FLOAT_EQ(spread, 300);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, P::ENDED);
}

TEST_F(TouchPhasesTest, PressAndReleaseBetweenTwoFramesStillShowsBothPhases) {
    Input::FeedPointer(0, {10, 10}, true);
    Input::FeedPointer(0, {12, 10}, false);
    Input::FeedPointer(0, {50, 50}, true);  // a second press before any frame ran
    Touch t;
    Phases seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(Step(t) ? t.phase : P::CANCELED);
    EXPECT_EQ(seen, (Phases{P::BEGAN, P::ENDED, P::BEGAN, P::STATIONARY}));
    EXPECT_EQ(t.position, Vector2(50, 50));
}

TEST_F(TouchPhasesTest, MouseButtonZeroIsTouchZero) {
    struct Expect {
        bool down, held, up;
    };
    std::vector<Expect> seen;
    Input::FeedPointer(0, {5, 5}, true);
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 2) Input::FeedPointer(0, {5, 5}, false);
        engine->RunFrame();
        seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    }
    engine->RunFrame();
    seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    const Expect expected[] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].down, expected[i].down);
        EXPECT_EQ(seen[i].held, expected[i].held);
        EXPECT_EQ(seen[i].up, expected[i].up);
    }
    Input::FeedPointer(0, {40, 60}, false);  // hovering moves the mouse position without a touch
    engine->RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(40, 60));
}

TEST_F(TouchPhasesTest, CancelAllCancelsHeldTouches) {
    Input::FeedPointer(0, {5, 5}, true);
    Input::FeedPointer(1, {9, 9}, true);
    engine->RunFrame();
    Input::CancelAll();
    engine->RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, P::CANCELED);
    EXPECT_EQ(Input::GetTouch(1).phase, P::CANCELED);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine->RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(TouchPhasesTest, QuickPressesNearTheLastReleaseCountAsRepeatTaps) {
    auto tap = [&](Vector2 at) {
        script->Tap(InputPoint::AtScreen(at));
        auto touches = RunScript();
        return touches.empty() ? 0 : touches.front().tapCount;
    };
    EXPECT_EQ(tap({100, 100}), 1);
    EXPECT_EQ(tap({102, 100}), 2);
    EXPECT_EQ(tap({100, 101}), 3);
    EXPECT_EQ(tap({300, 300}), 1) << "too far from the last release";
    Frames(30);
    EXPECT_EQ(tap({300, 300}), 1) << "too long after the last release";
}

TEST_F(TouchPhasesTest, DeltaTimeIsTheTimeSinceTheTouchLastChanged) {
    script->Hold(InputPoint::AtScreen({1, 1}), 0.1f);
    auto touches = RunScript();
    ASSERT_GE(touches.size(), 3u);
    EXPECT_FLOAT_EQ(touches[0].deltaTime, 0);
    EXPECT_NEAR(touches[1].deltaTime, 1.0f / 60, 1e-4f);
    EXPECT_NEAR(touches[2].deltaTime, 2.0f / 60, 1e-4f) << "still since it began";
}

TEST_F(TouchPhasesTest, QueriesAnswerNothingWithoutAModuleButTheWidgetHookStays) {
    engine.reset();
    EXPECT_EQ(Input::Module(), nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::Script(), nullptr);
    Input::FeedPointer(0, {1, 1}, true);  // dropped, not a crash
    // The widget hook (like hit testers) is kept for the process: a canvas may set it before input starts.
    Input::SetPointerOverWidgetHook([](int finger) { return finger == 3; });
    EXPECT_TRUE(Input::IsPointerOverWidget(3));
    EXPECT_FALSE(Input::IsPointerOverWidget(0));
    Input::SetPointerOverWidgetHook(nullptr);
}

}  // namespace
}  // namespace inputtest
