// Per-object touch notices through the main camera: down, drag, up, the tap rule, nearest hits and filters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/input/hit_area.h"
#include "engine/picking/picking.h"
#include "engine/render/camera.h"
#include "tests/engine/input/input_fixture.h"

namespace inputtest {
namespace {

using engine::GameObject;
using engine::HitArea;
using engine::TouchInfo;
using engine::Vector3;

/// Writes "Object:Notice" for every notice, and keeps the last info.
class TouchJournal : public engine::Component, public engine::TouchListener {
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnTouchDown(const TouchInfo& i) override { Note("Down", i); }
    void OnTouchDrag(const TouchInfo& i) override {
        // One line per drag, however many frames it lasts, with whether it was over the object.
        std::string line = Name() + (i.hit ? ":DragOver" : ":DragOff");
        if (Lines().empty() || Lines().back() != line) Lines().push_back(line);
        last = i;
    }
    void OnTouchUp(const TouchInfo& i) override { Note("Up", i); }
    void OnTap(const TouchInfo& i) override { Note("Tap", i); }

    TouchInfo last;

private:
    std::string Name() const { return GetGameObject().Name(); }
    void Note(const char* what, const TouchInfo& i) {
        Lines().push_back(Name() + ":" + what);
        last = i;
    }
};

/// A tester standing in for physics colliders: one object (on a body's object, if given), hit at a fixed
/// distance.
class FixedTester : public engine::PointerHitTester {
public:
    GameObject* object = nullptr;
    GameObject* body = nullptr;
    float distance = 0;
    bool Raycast(const engine::Ray& ray, uint32_t, engine::PointerHit& hit) override {
        hit = {object, ray.GetPoint(distance), distance, body};
        return object != nullptr;
    }
};

class TouchNoticesTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        engine::RegisterInputComponents();
        TouchJournal::Lines().clear();
        // 10 world units over 1280 pixels: 128 pixels a unit, the world origin at the screen centre.
        camera = Make("Main Camera")->AddComponent<engine::Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
        a = MakeTarget("A", {0, 0, 0});
        b = MakeTarget("B", {2, 0, 0});
    }
    GameObject* MakeTarget(const std::string& name, Vector3 at) {
        GameObject* object = Make(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<HitArea>();
        object->AddComponent<TouchJournal>();
        return object;
    }
    static InputPoint World(float x, float y) { return InputPoint::AtWorld({x, y, 0}); }
    std::vector<std::string> Run() {
        RunScript();
        return TouchJournal::Lines();
    }

    engine::Camera* camera = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(TouchNoticesTest, TapIsAReleaseOverTheObjectTheTouchWentDownOn) {
    struct Case {
        const char* name;
        std::vector<InputPoint> path;
        Lines expected;
    };
    const Case cases[] = {
        {"still", {World(0.1f, 0.1f)}, {"A:Down", "A:DragOver", "A:Up", "A:Tap"}},
        {"released over another object",
         {World(0, 0), World(2, 0)},
         {"A:Down", "A:DragOver", "A:DragOff", "A:Up"}},
        {"released over nothing", {World(0, 0), World(0, 3)}, {"A:Down", "A:DragOver", "A:DragOff", "A:Up"}},
        {"left and came back",
         {World(0, 0), World(0, 3), World(0, 0.2f)},
         {"A:Down", "A:DragOver", "A:DragOff", "A:DragOver", "A:Up", "A:Tap"}},
        {"began over nothing", {World(0, 3), World(0, 0)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchJournal::Lines().clear();
        script->Drag(c.path, 0.2f);
        EXPECT_EQ(Run(), c.expected);
    }
}

TEST_F(TouchNoticesTest, ScriptedTapGivesDownUpAndTapWithTheHitPoint) {
    script->Tap(World(0.25f, -0.25f));
    EXPECT_EQ(Run(), (Lines{"A:Down", "A:Up", "A:Tap"}));
    const TouchInfo& info = a->GetComponent<TouchJournal>()->last;
    EXPECT_EQ(info.object, a);
    EXPECT_TRUE(info.hit);
    EXPECT_TRUE(Vector3::Approximately(info.point, {0.25f, -0.25f, 0}, 1e-4f));
    EXPECT_TRUE(Vector2::Approximately(info.pressPosition, {392, 608}, 1e-3f));
}

TEST_F(TouchNoticesTest, NearestHitWinsWithinTheCameraCullingMask) {
    GameObject* front = MakeTarget("Front", {0, 0, -1});  // nearer the camera than A
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), (Lines{"Front:Down", "Front:Up", "Front:Tap"}));

    engine::Layers::Define(8, "Hidden");
    front->SetLayer(8);
    camera->cullingMask = ~(1u << 8);
    TouchJournal::Lines().clear();
    Frames(30);
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), (Lines{"A:Down", "A:Up", "A:Tap"}));
    engine::Layers::Reset();
}

TEST_F(TouchNoticesTest, RegisteredTestersCompeteByDistance) {
    FixedTester collider;
    collider.object = b;
    collider.distance = 5;  // the camera is 10 units from A's plane
    engine::Picking::AddHitTester(&collider);
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), (Lines{"B:Down", "B:Up", "B:Tap"}));

    collider.distance = 15;
    TouchJournal::Lines().clear();
    Frames(30);
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), (Lines{"A:Down", "A:Up", "A:Tap"}));
    engine::Picking::RemoveHitTester(&collider);
}

TEST_F(TouchNoticesTest, AShapeOfABodyElsewhereReachesTheBodyUnlessItListensItself) {
    // The piece is hit in front of A; its body is B's object.
    GameObject* piece = Make("Piece");
    FixedTester collider;
    collider.object = piece;
    collider.body = b;
    collider.distance = 5;
    engine::Picking::AddHitTester(&collider);
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), (Lines{"B:Down", "B:Up", "B:Tap"}));

    piece->AddComponent<TouchJournal>();
    TouchJournal::Lines().clear();
    Frames(30);
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), (Lines{"Piece:Down", "Piece:Up", "Piece:Tap"}));
    engine::Picking::RemoveHitTester(&collider);
}

TEST_F(TouchNoticesTest, NoNoticesOverAWidgetOrForDisabledListenersAndInactiveObjects) {
    std::vector<int> asked;
    Input::SetPointerOverWidgetHook([&](int finger) {
        asked.push_back(finger);
        return true;
    });
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), Lines{});
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), 0);
    EXPECT_TRUE(Input::IsPointerOverWidget());
    Input::SetPointerOverWidgetHook(nullptr);

    a->GetComponent<TouchJournal>()->SetEnabled(false);
    b->GetTransform().SetPosition({0, 0, 1});  // behind A
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), Lines{}) << "A is hit first, but its listener is disabled";

    a->SetActive(false);
    script->Tap(World(0, 0));
    EXPECT_EQ(Run(), (Lines{"B:Down", "B:Up", "B:Tap"})) << "an inactive object's area is not hit";
}

TEST_F(TouchNoticesTest, CancelledTouchIsReleasedButNotATap) {
    Input::FeedPointer(0, {360, 640}, true);
    Frames(2);
    Input::CancelAll();
    Frames(2);
    EXPECT_EQ(TouchJournal::Lines(), (Lines{"A:Down", "A:DragOver", "A:Up"}));
}

TEST_F(TouchNoticesTest, HitAreaShapesFollowTheTransform) {
    struct Case {
        const char* name;
        HitArea::Shape shape;
        Vector3 scale;
        float angle;
        Vector3 point;
        bool hit;
    };
    const Case cases[] = {
        {"box corner", HitArea::Shape::BOX, {1, 1, 1}, 0, {0.45f, 0.45f, 0}, true},
        {"circle misses the corner", HitArea::Shape::CIRCLE, {1, 1, 1}, 0, {0.45f, 0.45f, 0}, false},
        {"circle edge", HitArea::Shape::CIRCLE, {1, 1, 1}, 0, {0.48f, 0, 0}, true},
        {"scaled box", HitArea::Shape::BOX, {2, 1, 1}, 0, {0.9f, 0, 0}, true},
        {"scaled box, outside in y", HitArea::Shape::BOX, {2, 1, 1}, 0, {0, 0.6f, 0}, false},
        {"turned box", HitArea::Shape::BOX, {1, 1, 1}, 45, {0.65f, 0, 0}, true},
    };
    HitArea* area = a->GetComponent<HitArea>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area->shape = c.shape;
        a->GetTransform().SetLocalScale(c.scale);
        a->GetTransform().SetEulerAngles({0, 0, c.angle});
        float distance = 0;
        Vector3 point;
        bool hit = area->Intersect(engine::Ray({c.point.x, c.point.y, -10}, {0, 0, 1}), distance, point);
        EXPECT_EQ(hit, c.hit);
        if (hit) {
            EXPECT_NEAR(distance, 10, 1e-4f);
        }
    }
    EXPECT_NE(engine::ComponentRegistry::Find("HitArea"), nullptr);
}

}  // namespace
}  // namespace inputtest
