// Tests for the window's cursor: the hand over what a click would press, the arrow elsewhere.
#include "game/app/cursor_module.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class CursorModuleTest : public uitest::UiFixture {
protected:
    /// Moves the mouse to window point (x, y) (no SDL window: points are screen pixels, y down) and lets
    /// the module look.
    void MoveTo(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        engine::Input::HandleSdlEvent(e);
        Frames(1);
        cursor.OnInput();
    }
    OstrilonGame::CursorModule cursor;
};

TEST_F(CursorModuleTest, AHandOverInteractableButtonsOnlyAndTheArrowElsewhere) {
    // A 200 x 100 button in the middle of the 1080 x 1920 screen, and a disabled one at the bottom left.
    auto* image = ImageWidget("Play", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
    image->GetGameObject().AddComponent<engine::Button>();
    auto* off = ImageWidget("Locked", nullptr, {0, 0}, {0, 0}, {200, 100});
    off->GetGameObject().AddComponent<engine::Button>()->interactable = false;
    Frames(1);

    MoveTo(540, 960);
    EXPECT_EQ(cursor.Shown(), OstrilonGame::CursorKind::HAND);
    MoveTo(20, 20);
    EXPECT_EQ(cursor.Shown(), OstrilonGame::CursorKind::ARROW) << "nothing under the pointer";
    MoveTo(50, 1900);
    EXPECT_EQ(cursor.Shown(), OstrilonGame::CursorKind::ARROW) << "a button that cannot be pressed";
    MoveTo(600, 990);
    EXPECT_EQ(cursor.Shown(), OstrilonGame::CursorKind::HAND);
}

}  // namespace
