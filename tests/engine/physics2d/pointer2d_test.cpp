// Touch notices on 2D physics objects: pointer rays from the main camera met at the z = 0 plane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/hit_area.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touch_listener.h"
#include "engine/input/touch_surface.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "tests/engine/physics2d/physics2d_fixture.h"

namespace enginetest {
namespace {

using engine::InputPoint;

class TapJournal2D : public engine::Component, public engine::TouchListener {
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnTap(const engine::TouchInfo&) override { Lines().push_back(GetGameObject().Name() + ":Tap"); }
};

class Pointer2DTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(720, 1280);
        engine::Input::Install(*engine);
        Make("Main Camera")->AddComponent<engine::Camera>()->GetTransform().SetPosition({0, 0, -10});
    }
    engine::GameObject* Target(const std::string& name, float x, float z) {
        auto* o = Make(name);
        o->GetTransform().SetPosition({x, 0, z});
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        o->AddComponent<TapJournal2D>();
        return o;
    }
    std::vector<std::string> TapAt(float x, float y) {
        TapJournal2D::Lines().clear();
        engine::Input::Script()->Tap(InputPoint::AtWorld({x, y, 0}));
        for (int i = 0; i < 20; ++i)
            engine->RunFrame();
        return TapJournal2D::Lines();
    }
};

TEST_F(Pointer2DTest, TapsReachTheColliderUnderThePointerNearestTheViewer) {
    using Lines = std::vector<std::string>;
    Target("Back", 0, 1);
    Target("Front", 0.5f, -1);  // overlaps Back, nearer the camera
    auto* ball = Target("Ball", 3, 0);
    ball->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    EXPECT_EQ(TapAt(-0.3f, 0), Lines{"Back:Tap"});
    EXPECT_EQ(TapAt(0.25f, 0), Lines{"Front:Tap"});
    EXPECT_EQ(TapAt(3.2f, 0.2f), Lines{"Ball:Tap"});
    EXPECT_EQ(TapAt(-3, 0), Lines{});
}

TEST_F(Pointer2DTest, ASurfaceUnderAnotherColliderHearsAPressOnIt) {
    using Lines = std::vector<std::string>;
    engine::RegisterInputComponents();
    Target("Front", 0, -1);
    auto* surface = Target("Surface", 0, 1);
    surface->GetComponent<engine::CircleCollider2D>()->SetRadius(2);
    surface->AddComponent<engine::TouchSurface>();
    EXPECT_EQ(TapAt(0.2f, 0), (Lines{"Front:Tap", "Surface:Tap"}));
    EXPECT_EQ(TapAt(1.5f, 0), Lines{"Surface:Tap"});
    EXPECT_EQ(TapAt(2.5f, 0), Lines{});
}

}  // namespace
}  // namespace enginetest
