// Input::HandleSdlEvent: window points to screen pixels with y up, finger ids, synthesised mouse events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "tests/engine/input/input_fixture.h"

namespace inputtest {
namespace {

class SdlInputTest : public InputFixture {
protected:
    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlInputTest, MouseBecomesTouchZeroWithTheOriginAtTheBottomLeft) {
    // No SDL window exists here, so window points map one to one onto the 720 x 1280 screen.
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    engine->RunFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 1260));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Mouse events SDL makes up from touches would double every touch: they are ignored.
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID));
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    engine->RunFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::TouchCount(), 1) << "the right button makes no touch";

    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40));
    engine->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 1240));
}

TEST_F(SdlInputTest, PointsOnAWideWindowMapIntoItsCentredPlayArea) {
    // A 1280 x 1024 window (no SDL window here: points are drawable pixels) with a 576 x 1024 play area
    // 352 pixels from its left edge; the screen is the play area.
    engine::Screen::SetSize(576, 1024);
    engine::Screen::SetPlayArea(352, 0, 1280, 1024);
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 352 + 10, 20));
    engine->RunFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 1004));
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20));
    engine->RunFrame();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(-252, 1004)) << "the bar left of the play area";

    // Fingers come over the whole window: a tall window's play area sits 160 pixels up.
    engine::Screen::SetSize(720, 1280);
    engine::Screen::SetPlayArea(0, 160, 720, 1600);
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    engine->RunFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(360, 640));
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    engine::Screen::SetSize(720, 1280);
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdsAndMinimisingCancelsThem) {
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 4242, 0.5f, 0.5f));
    engine->RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(180, 320));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
    engine->RunFrame();
    engine->RunFrame();
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));  // takes the id the first finger freed
    engine->RunFrame();
    Touch t;
    ASSERT_TRUE(Input::FindTouch(0, t));
    EXPECT_EQ(t.phase, TouchPhase::BEGAN);

    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Input::HandleSdlEvent(minimised);
    engine->RunFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::CANCELED);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::CANCELED);
}

}  // namespace
}  // namespace inputtest
