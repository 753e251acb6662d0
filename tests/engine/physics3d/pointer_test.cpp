// Touch notices on 3D physics objects: pointer rays from the main camera met by colliders.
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
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

using engine::InputPoint;
using engine::Vector3;

class TapJournal : public engine::Component, public engine::TouchListener {
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnTap(const engine::TouchInfo& info) override {
        Lines().push_back(GetGameObject().Name() + (info.hit ? ":Tap" : ":TapOff"));
    }
};

class Pointer3DTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(720, 1280);
        engine::Input::Install(*engine);
        TapJournal::Lines().clear();
        Make("Main Camera")->AddComponent<engine::Camera>()->GetTransform().SetPosition({0, 0, -10});
    }
    std::vector<std::string> TapAt(float x, float y) {
        TapJournal::Lines().clear();
        engine::Input::Script()->Tap(InputPoint::AtWorld({x, y, 0}));
        for (int i = 0; i < 20; ++i)
            engine->RunFrame();
        return TapJournal::Lines();
    }
};

TEST_F(Pointer3DTest, TapsOnCollidersReachTheirObjectOrTheirBody) {
    // A stroke of two capsules, listened to on its body; its second piece listens for itself.
    auto* stroke = Make("Stroke");
    stroke->GetTransform().SetPosition({-2, 0, 0});
    for (float x : {-0.5f, 0.5f}) {
        auto* piece = Make(x < 0 ? "Piece" : "Head", stroke);
        piece->GetTransform().SetLocalPosition({x, 0, 0});
        auto* capsule = piece->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.2f);
        capsule->SetHeight(1);
        capsule->SetDirection(engine::CapsuleCollider::Axis::X);
    }
    stroke->Find("Head")->AddComponent<TapJournal>();
    stroke->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    stroke->AddComponent<TapJournal>();
    auto* crate = Make("Crate");
    crate->GetTransform().SetPosition({2, 0, 0});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<TapJournal>();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(TapAt(-2.5f, 0), Lines{"Stroke:Tap"});
    EXPECT_EQ(TapAt(-1.5f, 0), Lines{"Head:Tap"});
    EXPECT_EQ(TapAt(2, 0.4f), Lines{"Crate:Tap"});
    EXPECT_EQ(TapAt(0, 0), Lines{});
    // A collider moved by code answers where it now is.
    crate->GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(TapAt(0, 0), Lines{"Crate:Tap"});
}

TEST_F(Pointer3DTest, ATriggerSurfaceBehindACrateHearsAPressOnTheCrate) {
    engine::RegisterInputComponents();
    auto* zone = Make("Zone");
    zone->GetTransform().SetPosition({0, 0, 1});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({6, 6, 0.1f});
    box->SetTrigger(true);
    zone->AddComponent<engine::TouchSurface>();
    zone->AddComponent<TapJournal>();
    auto* crate = Make("Crate");
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<TapJournal>();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(TapAt(0, 0), (Lines{"Crate:Tap", "Zone:Tap"}));
    EXPECT_EQ(TapAt(2, 2), Lines{"Zone:Tap"});
    EXPECT_EQ(TapAt(4, 0), Lines{});
}

}  // namespace
}  // namespace enginetest
