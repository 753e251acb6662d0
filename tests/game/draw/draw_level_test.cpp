// The draw level run as the editor's test mode runs it (BeginLevel, then UpdateLevel each frame, results
// through winAction / loseAction), on the curated scenes and on "DrawCustom".
#include "game/draw/draw_level.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/shape_colliders.h"
#include "engine/render/renderer.h"
#include "game/community/level_loader.h"
#include "game/draw/bomb_item.h"
#include "game/draw/bouncing_platform.h"
#include "game/draw/character.h"
#include "game/draw/draw_components.h"
#include "game/draw/mesh_item.h"
#include "game/draw/platform_fan.h"
#include "game/draw/platform_item.h"
#include "game/sound/sound_system.h"
#include "tests/game/draw/draw_fixture.h"
#include "tests/game/game_fixture.h"

namespace {

using drawtest::DrawCustomTest;
using drawtest::DrawLevelTest;
using drawtest::Level;
using drawtest::MakeSound;
using drawtest::Started;
using engine::InputPoint;
using engine::Vector3;

/// Counts the level's calls, to see that only the first stroke sets items going.
class CountingActionItem : public DrawPuzzle3DGame::ActionItem {
public:
    void TriggerAction() override {
        ++calls;
        ActionItem::TriggerAction();
    }
    int calls = 0;
};

TEST_F(DrawLevelTest, AStraightStrokeKeepsTwoPointsAndBecomesOneBodyThatSetsThePuzzleGoing) {
    ASSERT_TRUE(Start("level_draw_1"));
    auto* character = level->mainCharacter.Get();
    ASSERT_TRUE(character);
    EXPECT_TRUE(character->Body()->IsKinematic());
    Drag({{-2.2f, -0.85f}, {2.2f, -0.85f}}, 1.0f);
    Play(0.5f);
    // Mid-stroke: the start and a last point that slides with the finger.
    ASSERT_EQ(level->Points().size(), 2u);
    const float midway = level->Points()[1].x;
    EXPECT_GT(midway, 1.0f);
    EXPECT_EQ(level->StrokeCount(), 0);
    Play(0.6f);
    ASSERT_EQ(level->StrokeCount(), 1);
    EXPECT_TRUE(level->Points().empty());
    EXPECT_TRUE(level->IsActionStarted());
    EXPECT_FALSE(character->Body()->IsKinematic());
    auto bodies = level->DrawnBodies();
    ASSERT_EQ(bodies.size(), 1u);
    // The body sits at the stroke's first point; its one capsule, named "0", spans the stroke.
    EXPECT_NEAR(bodies[0]->GetTransform().Position().x, -2.2f, 0.02f);
    auto capsules = Capsules(*bodies[0]);
    ASSERT_EQ(capsules.size(), 1u);
    EXPECT_EQ(capsules[0]->GetGameObject().Name(), "0");
    EXPECT_NEAR(capsules[0]->Height(), 4.4f + 2 * Level::COLLIDER_RADIUS, 0.03f);
    EXPECT_NEAR(capsules[0]->GetTransform().LocalPosition().x, 2.2f, 0.02f);
    ASSERT_TRUE(bodies[0]->meshRenderer->mesh);
    EXPECT_EQ(bodies[0]->meshRenderer->mesh->Vertices().size(), 12u);
}

TEST_F(DrawLevelTest, OnlyTheFirstStrokeSetsItemsGoingAndAOnePointStrokeMakesNothing) {
    ASSERT_TRUE(Start("level_draw_1", false));
    auto* counter =
        engine::GameObject::Create("Counter", &level->GetTransform())->AddComponent<CountingActionItem>();
    level->BeginLevel(false);
    engine::Input::Script()->Tap(InputPoint::AtWorld({-2.5f, 3, 0}));
    Play(0.2f);
    EXPECT_EQ(level->StrokeCount(), 0);
    EXPECT_EQ(counter->calls, 0);
    EXPECT_FALSE(level->IsActionStarted());
    Drag({{-2.5f, 4}, {-1.5f, 4.5f}});
    Play(0.8f);
    Drag({{1.5f, 4}, {2.5f, 4.5f}});
    Play(0.8f);
    EXPECT_EQ(level->StrokeCount(), 2);
    EXPECT_EQ(level->DrawnBodies().size(), 2u);
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(DrawLevelTest, AStrokeStopsAtAnObstacleAndResumesOnlyWhereItStopped) {
    // Level 2's wall hangs from x = -0.35 to 0.35 down to y = -1.5.
    ASSERT_TRUE(Start("level_draw_2"));
    // The character floats where he is, so the level keeps taking strokes after the first.
    level->mainCharacter->Body()->SetUseGravity(false);
    Drag({{-2.2f, -0.85f}, {2.4f, -0.85f}}, 0.8f);
    Play(0.5f);
    ASSERT_FALSE(level->Points().empty());
    EXPECT_TRUE(level->IsTouchObstacle());
    Play(0.5f);
    auto bodies = level->DrawnBodies();
    ASSERT_EQ(bodies.size(), 1u);
    // Cut at the wall: nothing of the stroke (begun at x = -2.2) lies past its near face at x = -0.35.
    const float cut = -2.2f + Reach(*bodies[0]).x;
    EXPECT_LT(cut, -0.35f);
    EXPECT_GT(cut, -0.6f);

    // A second stroke crosses the wall, comes back to where it was cut and goes on downwards.
    Drag({{-2.0f, 2.0f}, {-0.6f, 2.0f}, {1.0f, 2.0f}, {-0.62f, 2.0f}, {-0.62f, 3.5f}}, 1.2f);
    Play(0.3f);
    // The last stroke ended across the wall; this one draws from its first sample all the same.
    EXPECT_FALSE(level->IsTouchObstacle());
    EXPECT_GE(level->Points().size(), 2u);
    Play(1.3f);
    EXPECT_EQ(level->StrokeCount(), 2);
    bodies = level->DrawnBodies();
    ASSERT_EQ(bodies.size(), 2u);
    // It went on from where it was cut (x = -0.62) up to y = 3.5: 1.5 above its start, never past the wall.
    const engine::Vector2 reach = Reach(*bodies[1]);
    EXPECT_NEAR(reach.y, 1.5f, 0.1f);
    EXPECT_LT(-2.0f + reach.x, -0.35f);
}

TEST_F(DrawLevelTest, TheMarkerSoundsWhileDrawingAndTheBarAndHeSoundOnceEachAsTheyLand) {
    MakeSound(*engine);
    ASSERT_TRUE(Start("level_draw_1"));
    using OstrilonGame::SoundIDs;
    using OstrilonGame::SoundType;
    Drag({{-2.2f, -0.85f}, {2.2f, -0.85f}}, 0.6f);
    Play(0.3f);
    EXPECT_EQ(Started(SoundIDs::SFX_DRAW, SoundType::SFX), 1) << "one loop for the whole stroke";
    EXPECT_TRUE(level->IsDrawSoundPlaying());
    Play(0.5f);
    ASSERT_EQ(level->StrokeCount(), 1);
    EXPECT_FALSE(level->IsDrawSoundPlaying()) << "silent once the finger is up";
    // He falls onto the bar, which falls onto the ground: each landing is heard once, however they settle.
    Play(2.5f);
    EXPECT_EQ(Started(SoundIDs::SFX_DRAW, SoundType::SFX), 1);
    EXPECT_EQ(Started(SoundIDs::SFX_STROKE_LAND, SoundType::SFX), 1);
    EXPECT_EQ(Started(SoundIDs::SFX_CHARACTER_LAND, SoundType::SFX), 1);
}

TEST_F(DrawLevelTest, AStrokePressedOnTheCharacterDrawsOnceItLeavesHimAndAReleaseWhilePausedEndsIt) {
    ASSERT_TRUE(Start("level_draw_1"));
    const Vector3 at = level->mainCharacter->GetTransform().Position();
    level->mainCharacter->Body()->SetUseGravity(false);
    // Pressed on him, then across the open drawing area to the right.
    Drag({{at.x, at.y}, {at.x + 3, at.y}}, 0.6f);
    Play(0.4f);
    ASSERT_GE(level->Points().size(), 2u);
    EXPECT_TRUE(level->IsDrawingStroke());
    Play(0.4f);
    ASSERT_EQ(level->StrokeCount(), 1);
    EXPECT_GT(level->DrawnBodies()[0]->GetTransform().Position().x, at.x + 0.2f) << "begun off the character";

    // The release comes while the level is not ticked (paused); the next tick still ends the stroke.
    Drag({{-2.0f, 3.0f}, {-1.0f, 3.5f}}, 0.3f);
    Play(0.2f);
    ASSERT_TRUE(level->IsDrawingStroke());
    Frames(30);
    Play(1.0f / 60);
    EXPECT_FALSE(level->IsDrawingStroke());
    EXPECT_EQ(level->StrokeCount(), 2);
}

TEST_F(DrawLevelTest, AWinDuringTheFallEndsInAWinAndAFallDuringTheResultIsIgnored) {
    ASSERT_TRUE(Start("level_draw_1"));
    level->TriggerFall();
    EXPECT_EQ(level->GetState(), Level::State::ZOOM_IN);
    Play(0.4f);
    EXPECT_EQ(level->GetState(), Level::State::FALL);
    level->TriggerWin();
    EXPECT_EQ(level->GetState(), Level::State::RESULT);
    level->TriggerFall();
    level->TriggerLose();
    EXPECT_EQ(level->GetState(), Level::State::RESULT);
    Play(0.9f);
    EXPECT_EQ(wins, 0);
    Play(0.2f);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    // The result zoom ends at size 2 around the character.
    EXPECT_NEAR(level->mainCamera->orthographicSize, Level::RESULT_SIZE, 1e-3f);
}

TEST_F(DrawLevelTest, ThePitStagesTheFallThenLoses) {
    ASSERT_TRUE(Start("level_draw_1"));
    Drag({{-0.5f, -0.85f}, {0.5f, -0.85f}});
    Play(1.0f);
    ASSERT_TRUE(RunUntil(
        [&] {
            level->UpdateLevel(engine::Time::DeltaTime());
            return level->GetState() == Level::State::ZOOM_IN || losses > 0;
        },
        300));
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(level->mainCharacter->umbrella->ActiveSelf());
    Play(2.0f);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(DrawLevelTest, ABarFallingOnTheHeadLoses) {
    ASSERT_TRUE(Start("level_draw_3"));
    Drag({{-2.4f, 1.65f}, {-1.25f, 1.65f}, {-1.0f, -0.4f}, {1.0f, -0.4f}, {1.25f, 1.65f}, {2.4f, 1.65f}});
    Play(2.0f);
    EXPECT_EQ(level->GetState(), Level::State::ACTION);
    Drag({{-0.3f, 4.5f}, {0.3f, 4.5f}}, 0.3f);
    Play(1.5f);
    EXPECT_TRUE(level->HasResult());
    Play(1.0f);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(DrawCustomTest, TheActiveLevelTextIsPlayedWithBadRecordsSkipped) {
    engine::SceneManager::CreateScene("game");
    auto* store = engine::GameObject::Create("Store")->AddComponent<OstrilonGame::LevelLoader>();
    store->SetActiveOnlineLevel("", "Mine", "", "");
    store->SetActiveLevelContent(
        "2\n"
        "-1 2,5 0\n"
        "PlatformRectangle 1.5 -1 0 3 0 0 0 30\n"  // height 0 is raised to the 0.5 limit
        "PlatformRectangle 9 9 0 3 0.5 0\n"        // too short: skipped
        "Spaceship 0 0 0 0 0 0\n"                  // not in the catalogue: skipped
        "\n"
        "PlatformSquare -2 -3 0 9 1 0 0 0\n");  // width 9 is lowered to the 5 limit
    gametest::LogCapture log;
    ASSERT_TRUE(Start("DrawCustom"));
    EXPECT_FLOAT_EQ(level->mainCamera->orthographicSize, 7.5f);
    const Vector3 at = level->mainCharacter->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, -1);
    EXPECT_FLOAT_EQ(at.y, 2.5f);
    auto platforms = Platforms();
    ASSERT_EQ(platforms.size(), 2u);
    EXPECT_FLOAT_EQ(platforms[0]->GetTransform().Position().x, 1.5f);
    EXPECT_FLOAT_EQ(platforms[0]->HorizontalScale(), 3);
    EXPECT_FLOAT_EQ(platforms[0]->VerticalScale(), 0.5f);
    EXPECT_NEAR(platforms[0]->GetTransform().LocalEulerAngles().z, 30, 1e-3f);
    EXPECT_FLOAT_EQ(platforms[1]->HorizontalScale(), 5);
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[DrawLevel]", "PlatformRectangle needs 9 fields"));
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[DrawLevel]", "Spaceship"));
    // The level plays: the platform placed by the text holds a stroke drawn on it.
    Drag({{0.3f, 0.5f}, {2.5f, 0.5f}});
    Play(2.0f);
    EXPECT_EQ(level->StrokeCount(), 1);
}

TEST_F(DrawCustomTest, ACameraPresetOutOfRangeIsIgnoredAndAnEmptyTextChangesNothing) {
    ASSERT_TRUE(Start("DrawCustom"));
    const float size = level->mainCamera->orthographicSize;
    gametest::LogCapture log;
    level->LoadLevelData("7\n0 0 0\n");
    EXPECT_FLOAT_EQ(level->mainCamera->orthographicSize, size);
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[DrawLevel]", "camera preset 7"));
    level->LoadLevelData("-1\n1 1 0\n");
    EXPECT_FLOAT_EQ(level->mainCamera->orthographicSize, size);
    EXPECT_FLOAT_EQ(level->mainCharacter->GetTransform().Position().x, 1);
    level->LoadLevelData("");
    EXPECT_FLOAT_EQ(level->mainCharacter->GetTransform().Position().x, 1);
    // Only the two header lines: the character moves, nothing is spawned.
    level->LoadLevelData("0\n2 x 0\n");
    EXPECT_FLOAT_EQ(level->mainCamera->orthographicSize, 5);
    EXPECT_FLOAT_EQ(level->mainCharacter->GetTransform().Position().x, 2);
    EXPECT_FLOAT_EQ(level->mainCharacter->GetTransform().Position().y, 0);
    EXPECT_TRUE(Platforms().empty());
}

TEST_F(DrawCustomTest, EveryCatalogueItemHasItsPictureAndAPlayTemplateAnsweringAsItsRecordLengthSays) {
    ASSERT_TRUE(Start("DrawCustom"));
    int checked = 0;
    for (const auto& [category, items] :
         OstrilonGame::GameSystem::Instance().EditorItems().editorCatalogItems) {
        for (const auto& item : items) {
            EXPECT_TRUE(engine::Sprite::Load(item.iconPath).Valid()) << item.name << ": " << item.iconPath;
            auto* spawned = level->SpawnItem(item.playTemplatePath, &level->GetTransform());
            ASSERT_NE(spawned, nullptr) << item.name;
            EXPECT_EQ(spawned->RecordFieldCount(), item.recordFields) << item.name;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 11);
}

TEST_F(DrawCustomTest, ASpringPadThrowsWhatLandsOnItDipsByItsMassAndSpacesItsBounces) {
    MakeSound(*engine);
    ASSERT_TRUE(Start("DrawCustom"));
    auto* pad = dynamic_cast<DrawPuzzle3DGame::BouncingPlatform*>(
        level->SpawnItem("Templates/Draw/BouncingPlatform", &level->GetTransform(), {0, -2, 0},
                         engine::Quaternion::Identity()));
    ASSERT_TRUE(pad);
    auto* character = level->mainCharacter.Get();
    character->GetTransform().SetPosition({0, -1.5f, 0});
    Play(0.1f);
    character->TriggerAction();
    // Mass 1 dips the pad by 0.1; the cool-down lets at most one bounce through per 0.25 s.
    float highest = -10;
    for (int i = 0; i < 150; ++i) {
        Play(1.0f / 60);
        highest = std::max(highest, character->GetTransform().Position().y);
    }
    EXPECT_NEAR(pad->SpringPos().y, -2.1f, 1e-4f);
    const int bounces = Started(OstrilonGame::SoundIDs::SFX_SPRING_BOUNCE, OstrilonGame::SoundType::SFX);
    EXPECT_GE(bounces, 2);
    EXPECT_LE(bounces, 10);
    // Dropped from half a unit, he is thrown well above where he started.
    EXPECT_GT(highest, -1.0f);
    // The pad eases back to rest between bounces.
    Play(0.3f);
    EXPECT_NEAR(pad->GetTransform().Position().y, -2.0f, 0.1f);

    // A heavy body dips the pad by at most 0.25.
    character->Body()->SetMass(8);
    Play(1.5f);
    EXPECT_NEAR(pad->SpringPos().y, -2.25f, 1e-4f);
}

TEST_F(DrawCustomTest, AFanLiftsBodiesToTheTopOfItsColumnPlaysItsSoundOnceAndStopsAtTheResult) {
    MakeSound(*engine);
    ASSERT_TRUE(Start("DrawCustom", false));
    auto* fan = dynamic_cast<DrawPuzzle3DGame::PlatformFan*>(level->SpawnItem(
        "Templates/Draw/PlatformFan", &level->GetTransform(), {0, -4, 0}, engine::Quaternion::Identity()));
    ASSERT_TRUE(fan);
    auto* second = level->SpawnItem("Templates/Draw/PlatformFan", &level->GetTransform(), {-2.5f, -4, 0},
                                    engine::Quaternion::Identity());
    ASSERT_TRUE(second);
    fan->SetVerticalScale(3);
    EXPECT_FLOAT_EQ(fan->VerticalScale(), 3);
    fan->SetVerticalScale(20);
    EXPECT_FLOAT_EQ(fan->VerticalScale(), 10);
    fan->SetVerticalScale(3);
    level->BeginLevel(false);
    // Two fans, one looping sound on the ambience channel.
    EXPECT_EQ(Started(OstrilonGame::SoundIDs::SFX_FAN, OstrilonGame::SoundType::AMBIENCE), 1);
    EXPECT_TRUE(level->IsFanSoundPlaying());
    auto* character = level->mainCharacter.Get();
    character->GetTransform().SetPosition({0, -3.0f, 0});
    Play(0.1f);
    character->TriggerAction();
    // The air column reaches 3 units above the fan (y = -1): he rises to about there, sinks back into
    // the air and floats, never landing on the housing.
    float highest = -10, lowest = 10;
    for (int i = 0; i < 180; ++i) {
        Play(1.0f / 60);
        const float y = character->GetTransform().Position().y;
        highest = std::max(highest, y);
        if (i >= 60) lowest = std::min(lowest, y);
    }
    EXPECT_GT(highest, -1.3f);
    EXPECT_LT(highest, 1.0f);
    EXPECT_GT(lowest, -3.8f);
    // Once the level shows a result the wind stops and he drops onto the fan's housing.
    level->TriggerLose();
    for (int i = 0; i < 120; ++i) {
        engine->RunFrame();
        level->UpdateLevel(engine::Time::DeltaTime());
    }
    EXPECT_LT(character->GetTransform().Position().y, -3.5f);
}

TEST_F(DrawCustomTest, ABombLandsOnDrawnBodiesIntactAndBurstsOnTheCharacterLosingTheLevel) {
    ASSERT_TRUE(Start("DrawCustom", false));
    auto* character = level->mainCharacter.Get();
    character->GetTransform().SetPosition({0, -3.0f, 0});
    auto spawn = [&](Vector3 at) {
        return dynamic_cast<DrawPuzzle3DGame::BombItem*>(level->SpawnItem(
            "Templates/Draw/BombItem", &level->GetTransform(), at, engine::Quaternion::Identity()));
    };
    auto* overHead = spawn({0, 0.5f, 0});
    auto* overBar = spawn({-1.3f, -5.8f, 0});
    ASSERT_TRUE(overHead && overBar);
    level->BeginLevel(false);
    EXPECT_TRUE(overHead->Body()->IsKinematic());
    // The stroke lies on the floor under the second bomb.
    Drag({{-2.2f, -6.8f}, {-0.6f, -6.8f}}, 0.3f);
    Play(0.35f);
    ASSERT_TRUE(level->IsActionStarted());
    EXPECT_FALSE(overHead->Body()->IsKinematic());
    for (int i = 0; i < 120 && overHead->GetGameObject().ActiveSelf(); ++i)
        Play(1.0f / 60);
    // The first bomb burst on the character and lost the level; the second had landed on the bar
    // unharmed and is only pushed by the burst.
    EXPECT_FALSE(overHead->GetGameObject().ActiveSelf());
    EXPECT_TRUE(level->HasResult());
    EXPECT_TRUE(overBar->GetGameObject().ActiveSelf());
    EXPECT_LT(overBar->GetTransform().Position().y, -6.0f);
    Play(1.0f / 60);
    EXPECT_GT(overBar->Body()->Velocity().Magnitude(), 0.01f);
    Play(1.5f);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(overBar->GetGameObject().ActiveSelf());
}

}  // namespace
