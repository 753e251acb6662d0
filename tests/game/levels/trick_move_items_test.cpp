// The trick items the player moves, with real touches through a camera: drags and their drop targets,
// counting tiles, hold, pinch, cars, the slider, the rotator, the pose hopper and the motion detector.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/hit_area.h"
#include "engine/input/input.h"
#include "engine/input/motion_sensors.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/shape_colliders2d.h"
#include "engine/render/camera.h"
#include "engine/render/text_label.h"
#include "game/levels/trick/anim_slider.h"
#include "game/levels/trick/drag_item.h"
#include "game/levels/trick/drag_result.h"
#include "game/levels/trick/gesture_items.h"
#include "game/levels/trick/gyroscope_dispatcher.h"
#include "game/levels/trick/rotate_item.h"
#include "game/levels/trick/total_count.h"
#include "game/levels/trick/vehicle_item.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

using namespace TrickyTest;
using engine::Vector3;

class TrickMoveItemsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        engine::MotionSensors::Reset();
        engine::SceneManager::CreateScene("riddle");
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        host.finished = [this](bool won) { wins += won; };
        level->Init(&host);
    }
    void TearDown() override {
        engine::MotionSensors::Reset();
        GameFixture::TearDown();
    }
    /// A tappable object under `parent` (the level when null) at a local position.
    engine::GameObject* Object(const std::string& name, Vector3 position,
                               engine::Transform* parent = nullptr) {
        auto* object = engine::GameObject::Create(name, parent ? parent : &level->GetTransform());
        object->GetTransform().SetLocalPosition(position);
        object->AddComponent<engine::HitArea>()->size = {1, 1};
        return object;
    }
    /// A drag item with a body and collider, so drop targets hear it.
    DragItem* Draggable(const std::string& name, Vector3 position, engine::Transform* parent = nullptr) {
        engine::GameObject* object = Object(name, position, parent);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        object->AddComponent<engine::BoxCollider2D>();
        return object->AddComponent<DragItem>();
    }
    void Begin() { level->BeginLevel(false); }
    /// Frames with the level ticked as the play controller would.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->RunFrame();
            level->UpdateLevel(1.0f / 60);
        }
    }
    void Tick(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i)
            level->UpdateLevel(1.0f / 60);
    }
    static engine::Vector2 Screen(Vector3 world) {
        Vector3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Finger(int id, Vector3 world, bool down) { engine::Input::FeedPointer(id, Screen(world), down); }
    /// Presses at `from`, moves to `to` in `frames` frames and holds there; the release is the caller's.
    void DragTo(Vector3 from, Vector3 to, int frames = 20) {
        Finger(0, from, true);
        Step(12);  // past the quick-tap window
        for (int i = 1; i <= frames; ++i) {
            Finger(0, Vector3::Lerp(from, to, static_cast<float>(i) / frames), true);
            Step();
        }
    }
    void Release(Vector3 at) {
        Finger(0, at, false);
        Step();
    }
    void TapAt(Vector3 at) {
        Finger(0, at, true);
        Step();
        Release(at);
    }

    Level* level = nullptr;
    int wins = 0;
    gametest::RecordingHost host;
};

TEST_F(TrickMoveItemsTest, ALockedDragStopsAtItsStartingWorldPositionUnderAMovedScaledParent) {
    struct Case {
        bool DragItem::*lock;
        Vector3 towards;
        Vector3 expected;  // where the item is while held at `towards`
    };
    // The parent sits at (1, 1) with scale 2: the item starts at world (1, 1).
    const Case cases[] = {
        {&DragItem::lockedLeft, {-1, 2, 0}, {1, 2, 0}}, {&DragItem::lockedRight, {2.5f, 0, 0}, {1, 0, 0}},
        {&DragItem::lockedUp, {2, 2.5f, 0}, {2, 1, 0}}, {&DragItem::lockedDown, {0, -1, 0}, {0, 1, 0}},
        {&DragItem::lockedLeft, {2, 2, 0}, {2, 2, 0}},  // the other way is free
    };
    for (const Case& c : cases) {
        auto* parent = engine::GameObject::Create("Parent", &level->GetTransform());
        parent->GetTransform().SetPosition({1, 1, 0});
        parent->GetTransform().SetLocalScale({2, 2, 1});
        DragItem* item = Draggable("Item", {}, &parent->GetTransform());
        item->*c.lock = true;
        Begin();
        DragTo({1, 1, 0}, c.towards);
        Vector3 at = item->GetTransform().Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.towards.x << "," << c.towards.y;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.towards.x << "," << c.towards.y;
        Release(c.towards);
        Step(20);
        EXPECT_NEAR(item->GetTransform().Position().x, 1, 1e-3f);  // glided home
        engine::Destroy(parent);
        Step();
    }
}

TEST_F(TrickMoveItemsTest, TheRightPictureDroppedOnItsTargetTakesItsPoseAndFiresOnce) {
    DragItem* key = Draggable("Key", {-2, 0, 0});
    auto* lockObject = engine::GameObject::Create("Lock", &level->GetTransform());
    lockObject->GetTransform().SetLocalPosition({2, 1, 0});
    lockObject->GetTransform().SetLocalEulerAngles({0, 0, 90});
    lockObject->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    lockObject->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto* target = lockObject->AddComponent<DragResult>();
    target->resultItemName = "Key";
    int placed = 0;
    target->ReachDestinationCallbackEvent.AddListener([&] { ++placed; });
    Begin();
    DragTo({-2, 0, 0}, {1.8f, 0.8f, 0});
    Release({1.8f, 0.8f, 0});
    Step(14);  // a glide of 0.25 s
    EXPECT_EQ(placed, 1);
    Vector3 at = key->GetTransform().Position();
    EXPECT_NEAR(at.x, 2, 1e-3f);
    EXPECT_NEAR(at.y, 1, 1e-3f);
    EXPECT_NEAR(key->GetTransform().LocalEulerAngles().z, 90, 1e-2f);
    EXPECT_NEAR(key->GetTransform().LocalScale().x, 1.5f, 1e-3f);
    EXPECT_FALSE(target->Enabled());
    EXPECT_EQ(level->FailCount(), 1);  // every finished drag counts towards the hint
}

TEST_F(TrickMoveItemsTest, APictureMovedOffItsTargetBeforeTheReleaseGoesHome) {
    DragItem* key = Draggable("Key", {-2, 0, 0});
    auto* lockObject = engine::GameObject::Create("Lock", &level->GetTransform());
    lockObject->GetTransform().SetLocalPosition({2, 1, 0});
    lockObject->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto* target = lockObject->AddComponent<DragResult>();
    target->resultItemName = "Key";
    int placed = 0;
    target->ReachDestinationCallbackEvent.AddListener([&] { ++placed; });
    // A picture of another name is not taken either.
    DragItem* stone = Draggable("Stone", {0, -2, 0});
    Begin();
    DragTo({-2, 0, 0}, {2, 1, 0});
    for (int i = 1; i <= 10; ++i) {
        Finger(0, Vector3::Lerp({2, 1, 0}, {0, 2, 0}, i / 10.0f), true);
        Step();
    }
    Release({0, 2, 0});
    Step(20);
    EXPECT_NEAR(key->GetTransform().Position().x, -2, 1e-3f);
    DragTo({0, -2, 0}, {2, 1, 0});
    Release({2, 1, 0});
    Step(20);
    EXPECT_NEAR(stone->GetTransform().Position().y, -2, 1e-3f);
    EXPECT_EQ(placed, 0);
    EXPECT_TRUE(target->Enabled());
}

TEST_F(TrickMoveItemsTest, AQuickTapOnADragItemIsAWrongTap) {
    DragItem* item = Draggable("Item", {1, 1, 0});
    Begin();
    TapAt({1, 1, 0});
    EXPECT_EQ(level->FailCount(), 1);
    EXPECT_TRUE(item->IsShaking());
    EXPECT_FALSE(item->IsGliding());
}

TEST_F(TrickMoveItemsTest, TilesMergeExactlyWhenTheirSumReachesTheTotal) {
    auto* sumObject = engine::GameObject::Create("Sum", &level->GetTransform());
    auto* sum = sumObject->AddComponent<TotalCount>();
    sum->totalResult = 10;
    IncreasementItem* tiles[3];
    const int numbers[] = {2, 3, 4};  // 9: one step short
    for (int i = 0; i < 3; ++i) {
        auto* tile = Object("Tile", {static_cast<float>(i) * 2 - 2, 0, 0}, &sumObject->GetTransform());
        tiles[i] = tile->AddComponent<IncreasementItem>();
        tiles[i]->startNumber = numbers[i];
        tiles[i]->jumpingStep = i == 2 ? 3 : 1;
        tiles[i]->maximumNumber = 4;
        auto* label =
            engine::GameObject::Create("Label", &tile->GetTransform())->AddComponent<engine::TextLabel>();
        tiles[i]->content = label;
        level->AddItem(tiles[i]);
    }
    level->AddItem(sum);
    Begin();
    EXPECT_EQ(sum->CurrentPoints(), 9);
    TapAt({2, 0, 0});  // 4 + 3 passes the tile's maximum: refused
    EXPECT_EQ(tiles[2]->startNumber, 4);
    EXPECT_EQ(sum->CurrentPoints(), 9);
    EXPECT_EQ(level->FailCount(), 1);
    EXPECT_EQ(sum->GetState(), TotalCount::State::NONE);
    TapAt({-2, 0, 0});  // 3 + 3 + 4 = 10
    EXPECT_EQ(sum->GetState(), TotalCount::State::SUM);
    EXPECT_FALSE(level->EnableTouch());
    Tick(0.55f);
    EXPECT_EQ(sum->GetState(), TotalCount::State::ZOOM);
    EXPECT_FALSE(tiles[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(tiles[0]->content.Get()->text, "10");
    EXPECT_EQ(wins, 0);
    Tick(0.55f);
    EXPECT_EQ(wins, 1);
}

TEST_F(TrickMoveItemsTest, TilesThatAddUpPastTheTotalShowExactlyTheTotal) {
    auto* sumObject = engine::GameObject::Create("Sum", &level->GetTransform());
    auto* sum = sumObject->AddComponent<TotalCount>();
    sum->totalResult = 5;
    auto* tile = Object("Tile", {}, &sumObject->GetTransform())->AddComponent<IncreasementItem>();
    tile->startNumber = 3;
    tile->jumpingStep = 4;
    tile->content =
        engine::GameObject::Create("Label", &tile->GetTransform())->AddComponent<engine::TextLabel>();
    level->AddItem(tile);
    level->AddItem(sum);
    Begin();
    TapAt({0, 0, 0});
    EXPECT_EQ(sum->CurrentPoints(), 5);
    Tick(0.55f);
    EXPECT_EQ(tile->content.Get()->text, "5");
}

TEST_F(TrickMoveItemsTest, AHoldShorterThanItsTimeDoesNothing) {
    auto* hold = Object("Button", {})->AddComponent<HoldItem>();
    hold->holdTimer = 1;
    int fired = 0;
    hold->EndTimerEvent.AddListener([&] { ++fired; });
    Begin();
    Finger(0, {}, true);
    Step(50);
    Release({});
    Finger(0, {}, true);
    Step(50);  // the clock starts again at every press
    Release({});
    EXPECT_EQ(fired, 0);
    Finger(0, {}, true);
    Step(90);
    Release({});
    EXPECT_EQ(fired, 1);
}

TEST_F(TrickMoveItemsTest, APinchScalesWithinItsLimitsFromTheMomentTwoFingersAreDown) {
    auto* balloon =
        engine::GameObject::Create("Balloon", &level->GetTransform())->AddComponent<PinScaleItem>();
    balloon->minScale = 0.5f;
    balloon->maxScale = 2;
    balloon->scaleSpeed = 0.5f;
    balloon->maxScaleWin = true;
    balloon->minScaleWin = false;
    int wonAt = 0;
    balloon->finishEvent.AddListener([&] { ++wonAt; });
    level->AddItem(balloon);
    Begin();
    Finger(0, {-1, 0, 0}, true);
    Step(5);
    Finger(0, {-2, 0, 0}, true);  // one finger moving changes nothing
    Step(5);
    EXPECT_FLOAT_EQ(balloon->GetTransform().LocalScale().x, 1);
    Finger(1, {1, 0, 0}, true);
    Step(2);
    Finger(1, {2, 0, 0}, true);  // the distance grows from 3 to 4
    Step();
    EXPECT_NEAR(balloon->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(wonAt, 0);
    Finger(1, {2, 0, 0}, false);  // lifting one finger ends it
    Step(2);
    EXPECT_FALSE(balloon->IsPinching());
    Finger(1, {-1.5f, 0, 0}, true);
    Step(2);
    Finger(1, {4, 0, 0}, true);  // far past the largest size
    Step();
    EXPECT_FLOAT_EQ(balloon->GetTransform().LocalScale().x, 2);
    EXPECT_EQ(wonAt, 1);
    Finger(1, {-1.9f, 0, 0}, true);  // and far below the smallest, which does not win here
    Step();
    EXPECT_FLOAT_EQ(balloon->GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(wonAt, 1);
}

TEST_F(TrickMoveItemsTest, ACarTouchedIsAWrongTapEvenAfterTheTrafficStopped) {
    engine::GameObject* carObject = Object("Car", {-1, 0, 0});
    auto* car = carObject->AddComponent<VehicleItem>();
    car->display = carObject;
    car->Distance = 2;
    car->RunTimer = 1;
    car->delayRetry = 0.5f;
    level->AddItem(car);
    Begin();
    Tick(0.5f);
    EXPECT_NEAR(carObject->GetTransform().LocalPosition().x, 0, 0.05f);
    TapAt(carObject->GetTransform().Position());
    EXPECT_EQ(level->FailCount(), 1);
    car->StopTraffic();
    Tick(1.0f);
    EXPECT_EQ(car->GetState(), VehicleItem::State::None);
    Vector3 parked = carObject->GetTransform().Position();
    Tick(2.0f);
    EXPECT_EQ(carObject->GetTransform().Position(), parked);
    TapAt(parked);
    EXPECT_EQ(level->FailCount(), 2);
}

TEST_F(TrickMoveItemsTest, ASliderReleasedPastItsFinishGlidesToTheEndAndWins) {
    struct Case {
        float swipe;  // world units to the right; SPEED 0.25 makes 4 units the whole animation
        float settles;
        bool wins;
    };
    const Case cases[] = {{2.4f, 1.0f, true}, {1.6f, 0.0f, false}};
    for (const Case& c : cases) {
        level = engine::GameObject::Create("Level")->AddComponent<Level>();  // a fresh riddle each time
        level->Init(&host);
        auto* slider = Object("Curtain", {})->AddComponent<AnimSlider>();
        level->AddItem(slider);
        Begin();
        DragTo({-2, 0, 0}, {-2 + c.swipe, 0, 0});
        EXPECT_NEAR(slider->Value(), c.swipe * 0.25f, 1e-3f);
        Release({-2 + c.swipe, 0, 0});
        Step(40);
        EXPECT_NEAR(slider->Value(), c.settles, 1e-4f) << c.swipe;
        EXPECT_EQ(level->HasWon(), c.wins) << c.swipe;
        EXPECT_EQ(level->FailCount(), 0);
        engine::Destroy(&level->GetGameObject());
        engine->RunFrame();
    }
}

TEST_F(TrickMoveItemsTest, ASwipePastHalfTurnsThePictureRoundAndFinishes) {
    auto* card = engine::GameObject::Create("Card", &level->GetTransform());
    auto* rotator = Object("Swipe", {})->AddComponent<RotateItem>();
    rotator->rotateObj = card;
    rotator->winAngle = 180;
    int finished = 0;
    rotator->finishEvent.AddListener([&] { ++finished; });
    level->AddItem(rotator);
    Begin();
    DragTo({0, 0, 0}, {-1.2f, 0, 0});  // 0.3 of a turn
    Release({-1.2f, 0, 0});
    Step(40);
    EXPECT_FLOAT_EQ(rotator->Value(), 0);
    EXPECT_EQ(finished, 0);
    DragTo({0, 0, 0}, {2.4f, 0, 0});  // past half: it turns on by itself
    Step(40);
    Release({2.4f, 0, 0});
    EXPECT_FLOAT_EQ(rotator->Value(), 1);
    EXPECT_NEAR(card->GetTransform().LocalEulerAngles().y, 180, 1e-2f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TrickMoveItemsTest, APoseHopperMovesOnEachTapThenReportsTheEnd) {
    auto* object = Object("Frog", {});
    auto* hopper = object->AddComponent<PositionChangeItem>();
    hopper->positionList = {{-2, 0, 0}, {0, 1, 0}, {2, 0, 0}};
    hopper->eulerList = {{}, {}, {0, 0, 30}};
    hopper->scaleList = {{1, 1, 1}, {1, 1, 1}, {2, 2, 1}};
    hopper->OnCreate();
    int moved = 0, done = 0;
    hopper->positionChangedCallback.AddListener([&] { ++moved; });
    hopper->finishAllCallback.AddListener([&] { ++done; });
    level->AddItem(hopper);
    Begin();
    EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(-2, 0, 0));
    TapAt({-2, 0, 0});
    TapAt({0, 1, 0});
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(object->GetTransform().LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(done, 0);
    TapAt({2, 0, 0});
    TapAt({2, 0, 0});
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(done, 2);
}

TEST_F(TrickMoveItemsTest, ThePhoneTurnedOverOrShakenRaisesItsEventsAndNothingWithoutAGyroscope) {
    for (bool gyroscope : {true, false}) {
        engine::MotionSensors::Reset();
        engine::MotionSensors::SetHasGyroscope(gyroscope);
        auto* sensor =
            engine::GameObject::Create("Sensor", &level->GetTransform())->AddComponent<GyroscopeDispatcher>();
        int over = 0, shaken = 0;
        sensor->UpSidedownCallback.AddListener([&] { ++over; });
        sensor->ShakingEvent.AddListener([&] { ++shaken; });
        level->AddItem(sensor);
        Begin();
        Step(30);
        EXPECT_EQ(over + shaken, 0);  // upright and still
        engine::MotionSensors::Tilt({0.8f, 0.5f});
        Step(30);
        EXPECT_EQ(over + shaken, 0);  // a lean is neither
        engine::MotionSensors::Tilt({0, 0});
        engine::MotionSensors::TurnOver(true);
        Step(40);
        EXPECT_EQ(over > 0, gyroscope);
        EXPECT_EQ(shaken, 0);
        engine::MotionSensors::TurnOver(false);
        Step(40);
        int overBefore = over;
        engine::MotionSensors::Shake(0.3f);
        Step(30);
        EXPECT_EQ(shaken > 0, gyroscope);
        EXPECT_EQ(over, overBefore);
        level->EndLevel(false);
        EXPECT_FALSE(engine::MotionSensors::GyroEnabled());
        // A phone left turned over by the keys is upright again when the next such riddle starts.
        engine::MotionSensors::TurnOver(true);
        Step(40);
        sensor->BeginLevel();
        over = 0;
        Step(2);
        EXPECT_EQ(over, 0);
        engine::Destroy(&sensor->GetGameObject());
        Step();
    }
}

}  // namespace
