// Touch surfaces: every held touch that crosses the surface is taken up, whatever was picked at the press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/hit_area.h"
#include "engine/input/touch_surface.h"
#include "engine/render/camera.h"
#include "tests/engine/input/input_fixture.h"

namespace inputtest {
namespace {

using engine::GameObject;
using engine::HitArea;
using engine::TouchInfo;
using engine::Vector3;
using Lines = std::vector<std::string>;

/// Writes "Object:Notice" for every notice; a run of drags is one line (DragOver or DragOff), and a
/// taken-up touch says whether it began there ("Down") or was dragged on ("DownMoved").
class SurfaceJournal : public engine::Component, public engine::TouchListener {
public:
    static Lines& All() {
        static Lines lines;
        return lines;
    }
    void OnTouchDown(const TouchInfo& i) override {
        Note(i.touch.phase == TouchPhase::BEGAN ? "Down" : "DownMoved");
        EXPECT_TRUE(i.hit);
        EXPECT_EQ(i.object, &GetGameObject());
    }
    void OnTouchDrag(const TouchInfo& i) override {
        const char* what = i.hit ? "DragOver" : "DragOff";
        if (what != lastDrag) Note(what);
        lastDrag = what;
    }
    void OnTouchUp(const TouchInfo&) override {
        Note("Up");
        lastDrag.clear();
    }
    void OnTap(const TouchInfo&) override { Note("Tap"); }

private:
    void Note(const std::string& what) { All().push_back(GetGameObject().Name() + ":" + what); }
    std::string lastDrag;
};

class TouchSurfaceTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        engine::RegisterInputComponents();
        SurfaceJournal::All().clear();
        Make("Main Camera")->AddComponent<engine::Camera>()->GetTransform().SetPosition({0, 0, -10});
        // A small button in front of a 4 x 4 surface behind it.
        button = Make("Button");
        button->AddComponent<HitArea>();
        button->AddComponent<SurfaceJournal>();
        surface = Make("Surface");
        surface->GetTransform().SetPosition({0, 0, 1});
        surface->AddComponent<HitArea>()->size = {4, 4};
        surface->AddComponent<engine::TouchSurface>();
        surface->AddComponent<SurfaceJournal>();
    }
    Lines Drag(std::vector<InputPoint> path) {
        SurfaceJournal::All().clear();
        script->Drag(std::move(path), 0.2f);
        RunScript();
        return SurfaceJournal::All();
    }
    static InputPoint At(float x, float y) { return InputPoint::AtWorld({x, y, 0}); }

    GameObject* button = nullptr;
    GameObject* surface = nullptr;
};

TEST_F(TouchSurfaceTest, TakesUpEveryTouchThatCrossesItWhateverWasPickedFirst) {
    struct Case {
        const char* name;
        std::vector<InputPoint> path;
        Lines expected;
    };
    const Case cases[] = {
        {"pressed on the button in front",
         {At(0, 0), At(1.5f, 0)},
         {"Button:Down", "Surface:Down", "Button:DragOver", "Surface:DragOver", "Button:DragOff", "Button:Up",
          "Surface:Up", "Surface:Tap"}},
        {"pressed outside, dragged on",
         {At(3, 0), At(1, 0)},
         {"Surface:DownMoved", "Surface:DragOver", "Surface:Up", "Surface:Tap"}},
        {"pressed on it, released outside",
         {At(1, 1), At(3, 1)},
         {"Surface:Down", "Surface:DragOver", "Surface:DragOff", "Surface:Up"}},
        {"never crossed it", {At(3, 0), At(3, 2)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drag(c.path), c.expected);
    }
}

TEST_F(TouchSurfaceTest, WidgetsHoldBackATouchUntilItLeavesThemButNotOnceTakenUp) {
    // A widget covers the right half of the screen.
    Input::SetPointerOverWidgetHook([](int finger) {
        Touch t;
        return Input::FindTouch(finger < 0 ? 0 : finger, t) && t.position.x > 360;
    });
    EXPECT_EQ(Drag({At(1, 0), At(-1, 0)}),
              (Lines{"Surface:DownMoved", "Surface:DragOver", "Surface:Up", "Surface:Tap"}))
        << "taken up only once off the widget";
    EXPECT_EQ(Drag({At(-1, 0), At(1, 0)}),
              (Lines{"Surface:Down", "Surface:DragOver", "Surface:DragOff", "Surface:Up"}))
        << "followed under the widget, where it does not count as over the surface";
    Input::SetPointerOverWidgetHook(nullptr);
}

TEST_F(TouchSurfaceTest, ASurfacePickedAtThePressHearsTheTouchOnceAndDisabledOnesNotAtAll) {
    button->AddComponent<engine::TouchSurface>();
    EXPECT_EQ(Drag({At(0, 0)}), (Lines{"Button:Down", "Surface:Down", "Button:DragOver", "Surface:DragOver",
                                       "Button:Up", "Button:Tap", "Surface:Up", "Surface:Tap"}));
    surface->GetComponent<engine::TouchSurface>()->SetEnabled(false);
    EXPECT_EQ(Drag({At(3, 0), At(1, 0)}), Lines{});
    EXPECT_NE(engine::ComponentRegistry::Find("TouchSurface"), nullptr);
}

TEST_F(TouchSurfaceTest, EachFingerIsTakenUpAndADestroyedSurfaceIsDropped) {
    Input::FeedPointer(0, {160, 640}, true);
    Input::FeedPointer(1, {560, 640}, true);
    Frames(2);
    EXPECT_EQ(SurfaceJournal::All(), (Lines{"Surface:Down", "Surface:Down", "Surface:DragOver"}));
    engine::Destroy(surface);
    Frames(2);
    Input::FeedPointer(0, {160, 640}, false);
    Input::FeedPointer(1, {560, 640}, false);
    Frames(2);
    EXPECT_EQ(SurfaceJournal::All().size(), 3u);
}

}  // namespace
}  // namespace inputtest
