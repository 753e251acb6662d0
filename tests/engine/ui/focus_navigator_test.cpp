// Navigation without a pointer: reading order, arrows, popups hiding what is under them, press and the
// cursor.
#include "engine/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/focus_order.h"
#include "engine/ui/internal/ui_draw_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::FocusDirection;
using engine::FocusOrder;
using engine::NavKey;
using engine::Rect;

// Two rows: a tall and a short button side by side on top (their centres differ by less than half the tall
// one's height), one wide button below.
const std::vector<Rect> GRID = {Rect(300, 100, 400, 80), Rect(600, 520, 100, 40), Rect(100, 500, 100, 100)};

TEST(FocusOrderTest, ReadsRowsTopDownAndEachRowByTheLanguagesDirection) {
    EXPECT_EQ(FocusOrder::Reading(GRID, false), (std::vector<size_t>{2, 1, 0}));
    EXPECT_EQ(FocusOrder::Reading(GRID, true), (std::vector<size_t>{1, 2, 0}));
    EXPECT_TRUE(FocusOrder::Reading({}, false).empty());
}

TEST(FocusOrderTest, ArrowsPreferWhatLiesStraightAhead) {
    // From the top left button: right is the short one, down the wide one, nothing to the left or above.
    const Rect& from = GRID[2];
    EXPECT_EQ(FocusOrder::Nearest(GRID, from, FocusDirection::RIGHT), 1u);
    EXPECT_EQ(FocusOrder::Nearest(GRID, from, FocusDirection::DOWN), 0u);
    EXPECT_FALSE(FocusOrder::Nearest(GRID, from, FocusDirection::LEFT));
    EXPECT_FALSE(FocusOrder::Nearest(GRID, from, FocusDirection::UP));
    // A close target far to the side loses to a farther one ahead.
    const std::vector<Rect> row = {Rect(0, 0, 10, 10), Rect(100, 300, 10, 10), Rect(400, 0, 10, 10)};
    EXPECT_EQ(FocusOrder::Nearest(row, row[0], FocusDirection::RIGHT), 2u);
}

class NavigatorTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        navigator = &engine::FocusNavigator::Install(*engine);
    }
    void TearDown() override {
        engine::FocusNavigator::SetRightToLeftHook({});
        UiFixture::TearDown();
    }
    engine::Button* MakeButton(const std::string& name, engine::Vector2 position, int* clicks) {
        engine::UiImage* image = ImageWidget(name, nullptr, {0, 0}, position, {200, 100});
        auto* button = image->GetGameObject().AddComponent<engine::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    void Key(NavKey key, bool slow = false) {
        navigator->FeedKey(key, true, slow);
        navigator->FeedKey(key, false, slow);
        Frames(1);
    }
    std::string FocusedName() const {
        return navigator->Focused() ? navigator->Focused()->Name() : std::string("none");
    }
    engine::FocusNavigator* navigator = nullptr;
};

TEST_F(NavigatorTest, TabWalksTheButtonsInReadingOrderAndEnterClicksTheFocusedOne) {
    int left = 0, right = 0, bottom = 0;
    MakeButton("Left", {100, 1500}, &left);
    MakeButton("Right", {700, 1500}, &right);
    MakeButton("Bottom", {400, 300}, &bottom);
    Frames(1);
    EXPECT_FALSE(navigator->RingVisible());
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Key(NavKey::NEXT);
        seen.push_back(FocusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Left", "Right", "Bottom", "Left"}));
    EXPECT_TRUE(navigator->RingVisible());
    Key(NavKey::PREVIOUS);
    EXPECT_EQ(FocusedName(), "Bottom");
    Key(NavKey::PRESS);
    EXPECT_EQ(bottom, 1);
    EXPECT_EQ(left + right, 0);

    // Arrows step to the neighbour that way; in a right-to-left language Tab starts on the right.
    Key(NavKey::UP);
    Key(NavKey::RIGHT);
    EXPECT_EQ(FocusedName(), "Right");
    engine::FocusNavigator::SetRightToLeftHook([] { return true; });
    navigator->Reset();
    Key(NavKey::NEXT);
    EXPECT_EQ(FocusedName(), "Right");
}

TEST_F(NavigatorTest, APopupHidesTheButtonsUnderItAndTheRingIsDrawnOnlyOnceKeysAreUsed) {
    int under = 0, close = 0, other = 0;
    MakeButton("Under", {440, 900}, &under);
    engine::Button* off = MakeButton("Disabled", {100, 100}, &other);
    off->interactable = false;
    Frames(1);
    const size_t plain = engine::UiDrawList::Collect().size();

    // A popup's shade covers the screen; its close button is the only target left.
    ImageWidget("Shade", nullptr, {0, 0}, {0, 0}, {1080, 1920});
    MakeButton("Close", {440, 1200}, &close);
    Frames(1);
    EXPECT_EQ(engine::UiDrawList::Collect().size(), plain + 2);  // nothing extra before a key
    Key(NavKey::NEXT);
    EXPECT_EQ(FocusedName(), "Close");
    Key(NavKey::NEXT);
    EXPECT_EQ(FocusedName(), "Close");
    EXPECT_GT(engine::UiDrawList::Collect().size(), plain + 2);  // the ring
    Key(NavKey::PRESS);
    EXPECT_EQ(close, 1);
    EXPECT_EQ(under + other, 0);

    // The focused button going away leaves no focus; a press then only shows where the focus starts.
    navigator->Focused()->SetActive(false);
    Frames(1);
    EXPECT_EQ(navigator->Focused(), nullptr);
    Key(NavKey::PRESS);
    EXPECT_EQ(under, 0);
}

TEST_F(NavigatorTest, TheFreeCursorMovesWithTheArrowsAndPressHoldsTheFinger) {
    // A scene that draws asks for the cursor every frame.
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            engine::FocusNavigator::RequestFreeCursor();
            Frames(1);
        }
    };
    frames(1);
    navigator->FeedKey(NavKey::PRESS, true);
    frames(1);
    ASSERT_TRUE(navigator->CursorActive());
    const engine::Vector2 start = navigator->Cursor();
    EXPECT_EQ(start, engine::Vector2(540, 960));
    frames(1);
    engine::Touch touch;
    ASSERT_TRUE(engine::Input::FindTouch(engine::FocusNavigator::CURSOR_FINGER, touch));

    navigator->FeedKey(NavKey::RIGHT, true);
    frames(10);
    navigator->FeedKey(NavKey::RIGHT, false);
    frames(1);
    const float step = engine::FocusNavigator::CURSOR_SPEED * 1920 * engine::Time::UnscaledDeltaTime();
    EXPECT_NEAR(navigator->Cursor().x - start.x, 10 * step, 1e-2f);
    EXPECT_EQ(navigator->Cursor().y, start.y);
    ASSERT_TRUE(engine::Input::FindTouch(engine::FocusNavigator::CURSOR_FINGER, touch));
    EXPECT_NEAR(touch.position.x, navigator->Cursor().x, 1e-3f);

    // Shift moves a quarter as far; the stick moves it too, and the cursor stops at the screen's edge.
    navigator->FeedKey(NavKey::DOWN, true, true);
    frames(4);
    navigator->FeedKey(NavKey::DOWN, false, true);
    frames(1);
    EXPECT_NEAR(start.y - navigator->Cursor().y, 4 * step * engine::FocusNavigator::SLOW_FACTOR, 1e-2f);
    navigator->FeedStick({-1, 0});
    frames(200);
    navigator->FeedStick({0, 0});
    EXPECT_EQ(navigator->Cursor().x, 0);

    navigator->FeedKey(NavKey::PRESS, false);
    frames(3);  // the release is fed, applied, then listed as ended for a frame
    EXPECT_FALSE(navigator->PressHeld());
    EXPECT_FALSE(engine::Input::FindTouch(engine::FocusNavigator::CURSOR_FINGER, touch));
}

TEST_F(NavigatorTest, TogglesFlipAndBackIsRaised) {
    engine::UiImage* image = ImageWidget("Switch", nullptr, {0, 0}, {100, 100}, {200, 100});
    auto* toggle = image->GetGameObject().AddComponent<engine::Toggle>();
    int backs = 0;
    navigator->backRequested.Add([&backs] { ++backs; });
    Frames(1);
    const bool was = toggle->IsOn();
    Key(NavKey::NEXT);
    Key(NavKey::PRESS);
    EXPECT_NE(toggle->IsOn(), was);
    Key(NavKey::BACK);
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace uitest
