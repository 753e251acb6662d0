// The event system: topmost widget gets the click, pointer blocking, pointer-over-widget, drags and focus.
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/internal/ui_draw_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::Vector2;

class EventTest : public UiFixture {
protected:
    /// A 200 x 100 button centred at (540, 960) on the 1080 x 1920 screen, counting its clicks.
    engine::Button* MakeButton(const std::string& name, int* clicks) {
        engine::UiImage* image = ImageWidget(name, nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto* button = image->GetGameObject().AddComponent<engine::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    const Vector2 centre{540, 960};
};

TEST_F(EventTest, ClickGoesToTheTopWidgetUnlessItsGroupLetsPointersThrough) {
    int below = 0, above = 0;
    MakeButton("Below", &below);
    engine::Button* cover = MakeButton("Above", &above);
    Tap(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A plain image on top swallows the click too: it has no handler, and the button is not its parent.
    engine::UiImage* veil = ImageWidget("Veil", nullptr, {0, 0}, {0, 0}, {1080, 1920});
    Tap(centre);
    EXPECT_EQ(above + below, 1);

    auto* group = veil->GetGameObject().AddComponent<engine::CanvasGroup>();
    group->blocksPointer = false;
    Tap(centre);
    EXPECT_EQ(above, 2);

    cover->interactable = false;
    Tap(centre);
    EXPECT_EQ(above, 2);  // the top widget still takes the click, but does nothing with it
    EXPECT_EQ(below, 0);
}

TEST_F(EventTest, PointerOverWidgetAnswersTheInputHook) {
    int clicks = 0;
    MakeButton("Button", &clicks);
    engine::Input::FeedPointer(0, centre, false);
    Frames(1);
    EXPECT_TRUE(engine::Input::IsPointerOverWidget());
    engine::Input::FeedPointer(0, {100, 100}, false);
    Frames(1);
    EXPECT_FALSE(engine::Input::IsPointerOverWidget());  // the canvas alone is not a widget
}

TEST_F(EventTest, PressedLookAndReleaseOutsideIsNoClick) {
    int clicks = 0;
    engine::Button* button = MakeButton("Button", &clicks);
    engine::Input::FeedPointer(0, centre, true);
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->Target()->tint, button->pressedColor);
    engine::Input::FeedPointer(0, {900, 1800}, true);  // dragged off: a drag, not a click
    Frames(1);
    engine::Input::FeedPointer(0, {900, 1800}, false);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->Target()->tint, button->normalColor);
}

TEST_F(EventTest, ToggleAndSliderFollowThePointer) {
    engine::UiImage* box = ImageWidget("Toggle", nullptr, {0, 0}, {0, 0}, {100, 100});
    engine::UiImage* mark = ImageWidget("Mark", &box->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto* toggle = box->GetGameObject().AddComponent<engine::Toggle>();
    toggle->checkmark = mark;
    toggle->SetIsOn(false, false);
    std::vector<bool> seen;
    toggle->valueChanged.Add([&](bool on) { seen.push_back(on); });
    Tap({50, 50});
    Tap({50, 50});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mark->Enabled());

    engine::UiImage* track = ImageWidget("Slider", nullptr, {0, 1}, {100, -100}, {400, 40});
    engine::RectTransform* fill = Widget("Fill", &track->GetGameObject(), {0, 0}, {0, 0}, {0, 0});
    auto* slider = track->GetGameObject().AddComponent<engine::Slider>();
    slider->fillRect = fill;
    float last = -1;
    slider->valueChanged.Add([&](float v) { last = v; });
    Tap({200, 1800});  // a quarter along the track
    EXPECT_NEAR(last, 0.25f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax.x, 0.25f, 1e-4f);
    engine::Input::Script()->Drag(
        {engine::InputPoint::AtScreen({200, 1800}), engine::InputPoint::AtScreen({900, 1800})}, 0.2f);
    Frames(20);
    EXPECT_EQ(slider->Value(), 1);  // clamped at the end of the track
}

TEST_F(EventTest, InputFieldTakesFocusTextAndEndsEditing) {
    engine::UiImage* box = ImageWidget("Field", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 80});
    auto* field = box->GetGameObject().AddComponent<engine::InputField>();
    field->characterLimit = 5;
    auto* label = Widget("Label", &box->GetGameObject(), {0, 0}, {0, 0}, {400, 80})
                      ->GetGameObject()
                      .AddComponent<engine::Text>();
    label->raycastTarget = false;
    field->textComponent = label;
    std::vector<std::string> ended;
    int deselected = 0;
    field->endEdit.Add([&](const std::string& t) { ended.push_back(t); });
    field->onDeselect.AddListener([&] { ++deselected; });

    events->ProcessText("ignored");  // nothing has the focus yet
    Tap(centre);
    ASSERT_TRUE(field->IsFocused());
    events->ProcessText("h\xC3\xA9llo wor");  // é is two bytes, one character
    EXPECT_EQ(field->Text(), "h\xC3\xA9llo");
    EXPECT_EQ(label->text, field->Text());
    events->ProcessKey(engine::UiKey::BACKSPACE);
    events->ProcessKey(engine::UiKey::BACKSPACE);
    events->ProcessKey(engine::UiKey::BACKSPACE);
    EXPECT_EQ(field->Text(), "h\xC3\xA9");
    events->ProcessKey(engine::UiKey::BACKSPACE);
    EXPECT_EQ(field->Text(), "h");
    events->ProcessKey(engine::UiKey::RETURN);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"h"});

    Tap(centre);
    Tap({10, 10});  // a press on empty canvas takes the focus away
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(deselected, 2);
}

TEST_F(EventTest, DrawListIsInDrawOrderInScreenPixels) {
    engine::Screen::SetSize(540, 960);  // half the reference: quads are scaled by 0.5
    engine::UiImage* back = ImageWidget("Back", nullptr, {0, 0}, {0, 0}, {200, 100});
    engine::UiImage* front = ImageWidget("Front", &back->GetGameObject(), {0, 0}, {0, 0}, {50, 50});
    front->color = engine::Color::Red();
    ImageWidget("Hidden", nullptr, {0, 0}, {0, 0}, {10, 10})->color.a = 0;
    auto* overlay = Make("Overlay");
    overlay->AddComponent<engine::RectTransform>();
    overlay->AddComponent<engine::Canvas>()->sortOrder = 5;
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    ImageWidget("Top", overlay, {1, 1}, {0, 0}, {100, 100});
    canvas->sortOrder = 1;

    const auto quads = engine::UiDrawList::Collect();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].corners[2].position, Vector2(100, 50));
    EXPECT_EQ(quads[1].color, engine::Color::Red());
    EXPECT_EQ(quads[2].corners[0].position, Vector2(490, 910));
    EXPECT_FLOAT_EQ(quads[2].color.a, 0.5f);
}

}  // namespace
}  // namespace uitest
