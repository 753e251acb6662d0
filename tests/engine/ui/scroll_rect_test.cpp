// Scroll views: normalised positions, overscroll past the top reported above 1, spring back and inertia.
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::InputPoint;
using engine::Vector2;

class ScrollTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 400 x 400 viewport at the screen's bottom-left with 1000 units of content hung from its top.
        engine::UiImage* view = ImageWidget("View", nullptr, {0, 0}, {0, 0}, {400, 400});
        content = Widget("Content", &view->GetGameObject(), {0, 1}, {0, 0}, {400, 1000});
        content->anchorMax = {1, 1};
        content->sizeDelta = {0, 1000};
        content->pivot = {0.5f, 1};
        engine::UiImage* item =
            ImageWidget("Item", &content->GetGameObject(), {0.5f, 1}, {0, -50}, {300, 100});
        auto* button = item->GetGameObject().AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        scroll = view->GetGameObject().AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->valueChanged.Add([this](Vector2 p) { highest = std::max(highest, p.y); });
        canvas->Layout();
    }
    void Drag(Vector2 from, Vector2 to, float seconds) {
        engine::Input::Script()->Drag({InputPoint::AtScreen(from), InputPoint::AtScreen(to)}, seconds);
        Frames(static_cast<int>(seconds * 60) + 3);
    }

    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    float highest = -1;
    int clicks = 0;
};

TEST_F(ScrollTest, PulledPastTheTopReportsAboveOneAndSpringsBack) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    Drag({200, 300}, {200, 100}, 0.2f);  // pulling the content down, past its top
    EXPECT_GT(highest, 1);
    EXPECT_LT(content->anchoredPosition.y, 0);
    EXPECT_GT(content->anchoredPosition.y, -200);  // the rubber band gives less than the pointer moved
    Frames(90);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
    EXPECT_EQ(clicks, 0);  // the drag started on the button but was no click
}

TEST_F(ScrollTest, DragScrollsAndInertiaCoastsWithinTheEnds) {
    Drag({200, 100}, {200, 300}, 0.1f);  // a quick flick upwards
    const float released = content->anchoredPosition.y;
    EXPECT_GT(released, 150);
    EXPECT_GT(scroll->Velocity().y, 0);
    Frames(10);
    EXPECT_GT(content->anchoredPosition.y, released);  // coasting on
    Frames(300);
    EXPECT_EQ(scroll->Velocity(), Vector2(0, 0));
    EXPECT_GE(scroll->VerticalNormalizedPosition(), -1e-3f);

    scroll->SetNormalizedPosition(0.5f, 1);
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    events->ProcessScroll({200, 200}, {0, 1});  // the wheel up brings the top nearer
    EXPECT_NEAR(content->anchoredPosition.y, 300 - scroll->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollTest, TapOnAnItemInsideStillClicksIt) {
    Tap({200, 300});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
