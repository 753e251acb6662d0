// MotionSensors: the desktop stand-in's keys (arrows lean, F turns over, S shakes), a window moved back and
// forth, the turn's readings, a real accelerometer taking over, and the mouse wheel and Ctrl+drag as pinches.
#include "engine/input/motion_sensors.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/input/input_fixture.h"

namespace inputtest {
namespace {

using engine::MotionSensors;

class MotionSensorsTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        MotionSensors::Reset();
    }
    void TearDown() override {
        MotionSensors::Reset();
        InputFixture::TearDown();
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    static void Press(SDL_Keycode key) {
        MotionSensors::HandleSdlEvent(Key(SDL_KEYDOWN, key));
        MotionSensors::HandleSdlEvent(Key(SDL_KEYUP, key));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    static bool AttitudeSaysUpsideDown() {
        engine::Quaternion q = MotionSensors::Attitude();
        return q.x * q.w < 0;
    }
};

TEST_F(MotionSensorsTest, FTurnsThePhoneOverAndBackWithinHalfASecond) {
    EXPECT_NEAR(MotionSensors::Acceleration().y, -1, 1e-5f);  // upright
    EXPECT_FALSE(AttitudeSaysUpsideDown());
    Press(SDLK_f);
    Frames(10);
    EXPECT_FALSE(AttitudeSaysUpsideDown()) << "still on its way over";
    Frames(25);
    EXPECT_TRUE(AttitudeSaysUpsideDown());
    EXPECT_TRUE(MotionSensors::IsUpsideDown());
    EXPECT_NEAR(MotionSensors::Acceleration().y, 1, 1e-4f);
    Press(SDLK_f);
    Frames(35);
    EXPECT_FALSE(AttitudeSaysUpsideDown());
}

TEST_F(MotionSensorsTest, ArrowsLeanWhileHeldAndSShakes) {
    MotionSensors::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_EQ(MotionSensors::CurrentTilt(), engine::Vector2(-1, 0));
    EXPECT_LT(MotionSensors::Acceleration().x, -0.5f);
    MotionSensors::HandleSdlEvent(Key(SDL_KEYUP, SDLK_LEFT));
    EXPECT_EQ(MotionSensors::CurrentTilt(), engine::Vector2(0, 0));
    EXPECT_FALSE(MotionSensors::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_a)));  // other keys are not ours

    Press(SDLK_s);
    EXPECT_TRUE(MotionSensors::IsShaking());
    float first = MotionSensors::Acceleration().x;
    Frames(4);  // past one swing
    EXPECT_NE(first > 0, MotionSensors::Acceleration().x > 0) << "it swings back";
    Frames(40);
    EXPECT_FALSE(MotionSensors::IsShaking());
    EXPECT_NEAR(MotionSensors::Acceleration().x, 0, 1e-5f);
}

TEST_F(MotionSensorsTest, ARealAccelerometerReplacesTheStandIn) {
    MotionSensors::FeedAcceleration({0, 0.98f, 0.1f});
    EXPECT_TRUE(MotionSensors::IsUpsideDown());
    EXPECT_TRUE(AttitudeSaysUpsideDown());
    Press(SDLK_f);  // the keys no longer decide
    Frames(35);
    EXPECT_EQ(MotionSensors::Acceleration(), engine::Vector3(0, 0.98f, 0.1f));
}

TEST_F(MotionSensorsTest, TheMouseWheelPinchesAtThePointer) {
    Input::FeedPointer(0, {360, 640}, false);
    engine->RunFrame();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Input::HandleSdlEvent(wheel);
    Frames(3);
    ASSERT_EQ(Input::TouchCount(), 2);
    float before = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
    Frames(8);
    float after = Input::GetTouch(1).position.x - Input::GetTouch(0).position.x;
    EXPECT_GT(after, before) << "up spreads the fingers";
    EXPECT_NEAR((Input::GetTouch(0).position.x + Input::GetTouch(1).position.x) / 2, 360, 1);
    Frames(10);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(MotionSensorsTest, AWindowMovedQuicklyBackAndForthShakes) {
    auto moved = [](int x, Uint32 ms) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_MOVED;
        e.window.data1 = x;
        e.window.timestamp = ms;
        MotionSensors::HandleSdlEvent(e);
    };
    // A slow drag of the window, one way and back once, is no shake.
    moved(100, 0);
    moved(200, 300);
    moved(100, 900);
    moved(300, 2000);
    EXPECT_FALSE(MotionSensors::IsShaking());
    // Three quick changes of direction are; two are not yet.
    moved(400, 5000);
    moved(340, 5100);
    moved(400, 5200);
    EXPECT_FALSE(MotionSensors::IsShaking());
    moved(340, 5300);
    EXPECT_TRUE(MotionSensors::IsShaking());
}

TEST_F(MotionSensorsTest, CtrlDragPinchesAboutAPointLeftOfThePress) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 400;
    press.button.y = 640;
    SDL_SetModState(KMOD_LCTRL);
    Input::HandleSdlEvent(press);
    SDL_SetModState(KMOD_NONE);
    engine->RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x - Input::GetTouch(1).position.x, 160);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 440;  // away from the centre: the fingers spread
    move.motion.y = 640;
    Input::HandleSdlEvent(move);
    engine->RunFrame();
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x - Input::GetTouch(1).position.x, 240);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.x = 440;
    Input::HandleSdlEvent(release);
    engine->RunFrame();
    engine->RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace inputtest
