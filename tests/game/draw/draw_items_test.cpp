// The draw puzzles' bodies and platforms placed from level texts: portals, swings.
#include <cmath>

#include "engine/math/quaternion.h"
#include "game/draw/bomb_item.h"
#include "game/draw/character.h"
#include "game/draw/draw_components.h"
#include "game/draw/multiple_item.h"
#include "game/draw/swing_item.h"
#include "tests/game/draw/draw_fixture.h"

namespace {

using drawtest::DrawCustomTest;
using engine::Vector3;

class DrawItemsTest : public DrawCustomTest {
protected:
    DrawPuzzle3DGame::BombItem* Bomb(Vector3 at) {
        auto* bomb = dynamic_cast<DrawPuzzle3DGame::BombItem*>(level->SpawnItem(
            "Templates/Draw/BombItem", &level->GetTransform(), at, engine::Quaternion::Identity()));
        if (bomb) bomb->TriggerAction();
        return bomb;
    }
    /// Plays frames until `done` or `seconds` run out; true when `done` held.
    template <typename F>
    bool PlayUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Play(1.0f / 60);
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(DrawItemsTest, ABodyLeavesTheOtherPortalAlongItsUpAtFiveKeepingItsOffsetAndTurnedWithIt) {
    // Entry facing up on the left, exit on the right turned a quarter so it faces left.
    ASSERT_TRUE(Start("DrawCustom"));
    level->LoadLevelData("0\n3 4 0\nPortal -2 -5 0 2 -2 0 0 0 0 0 0 90\n");
    auto* portal = First<DrawPuzzle3DGame::Portal>();
    ASSERT_TRUE(portal);
    ASSERT_EQ(portal->ItemCount(), 2);
    EXPECT_EQ(portal->RecordFieldCount(), 13);
    EXPECT_FLOAT_EQ(portal->GetItemAt(1)->Position().x, 2);
    EXPECT_NEAR(portal->GetItemAt(1)->LocalEulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(portal->GetOtherPortal(portal->GetItemAt(0)), portal->GetItemAt(1));
    EXPECT_EQ(portal->GetOtherPortal(portal->GetItemAt(1)), portal->GetItemAt(0));

    auto* bomb = Bomb({-1.8f, -3.5f, 0});
    ASSERT_TRUE(bomb);
    ASSERT_TRUE(PlayUntil([&] { return bomb->GetTransform().Position().x > 0; }, 2));
    // It came out beside the exit, 0.2 along the exit's face as it was 0.2 off the entry's middle, and
    // in front of the face, flying along the exit's up (to the left) at 5.
    const Vector3 at = bomb->GetTransform().Position();
    EXPECT_NEAR(at.y, -2 + 0.2f, 0.05f);
    EXPECT_LT(at.x, 2 - 0.25f + 0.01f);
    EXPECT_GT(at.x, 2 - 0.25f - 0.7f);
    const Vector3 v = bomb->Body()->Velocity();
    EXPECT_NEAR(v.x, -5, 0.3f);
    EXPECT_NEAR(v.y, 0, 0.4f);
    EXPECT_NEAR(bomb->GetTransform().Up().x, -1, 1e-3f);
    EXPECT_FALSE(bomb->CanTeleport());
    Play(0.3f);
    EXPECT_TRUE(bomb->CanTeleport());
    EXPECT_TRUE(bomb->GetGameObject().ActiveSelf());
}

TEST_F(DrawItemsTest, AnItemNeverComesOutBelowTheExitAndTheCharacterIsLiftedClearOfAnUpsideDownOne) {
    ASSERT_TRUE(Start("DrawCustom"));
    // The exit hangs upside down at y = 3.
    level->LoadLevelData("0\n-2 -4.5 0\nPortal -2 -6.9 0 2 3 0 0 0 0 0 0 180\n");
    auto* character = level->mainCharacter.Get();
    ASSERT_TRUE(character);
    character->TriggerAction();
    ASSERT_TRUE(PlayUntil([&] { return character->GetTransform().Position().x > 0; }, 2));
    // He arrives upright at an exit facing down: lifted a whole unit below its face, heading down.
    EXPECT_NEAR(character->GetTransform().Position().y, 3 - 1.0f, 0.06f);
    EXPECT_NEAR(character->GetTransform().Position().x, 2, 0.05f);
    EXPECT_NEAR(character->Body()->Velocity().y, -5, 0.4f);

    // A bomb that enters the zone's top half keeps that height above an exit facing up.
    level->LoadLevelData("0\n3 4 0\nPortal -2 -5 0 2 -5 0 0 0 0 0 0 0\n");
    auto* bomb = Bomb({-2, -4.2f, 0});
    ASSERT_TRUE(bomb);
    ASSERT_TRUE(PlayUntil([&] { return bomb->GetTransform().Position().x > 0; }, 2));
    EXPECT_GT(bomb->GetTransform().Position().y, -5 + 0.25f);
    EXPECT_GT(bomb->Body()->Velocity().y, 4.5f);
}

TEST_F(DrawItemsTest, PortalsStopOnceTheLevelShowsAResultAndASinglePartLeadsNowhere) {
    ASSERT_TRUE(Start("DrawCustom"));
    level->LoadLevelData("0\n3 4 0\nPortal -2 -5 0 2 -5 0 0 0 0 0 0 0\n");
    level->TriggerLose();
    auto* bomb = Bomb({-2, -3.5f, 0});
    ASSERT_TRUE(bomb);
    Play(1.5f);
    EXPECT_LT(bomb->GetTransform().Position().x, -1);
    EXPECT_TRUE(bomb->CanTeleport());

    auto* lone =
        engine::GameObject::Create("Lone", &level->GetTransform())->AddComponent<DrawPuzzle3DGame::Portal>();
    EXPECT_FALSE(lone->IsMultipleItems());
    lone->multipleItems.emplace_back(engine::GameObject::Create("Only", &lone->GetTransform()));
    EXPECT_TRUE(lone->IsMultipleItems());
    EXPECT_EQ(lone->GetOtherPortal(lone->GetItemAt(0)), nullptr);
    EXPECT_EQ(lone->GetItemAt(1), nullptr);
}

TEST_F(DrawItemsTest, ASwingStretchesUpToFourTipsUnderALoadWithinItsLimitAndStaysOnItsHinge) {
    ASSERT_TRUE(Start("DrawCustom"));
    level->LoadLevelData("0\n1.3 -3 0\nPlatformSwing 0 -4 0 7 0 0 0\n");
    auto* swing = First<DrawPuzzle3DGame::SwingItem>();
    ASSERT_TRUE(swing);
    EXPECT_EQ(swing->RecordFieldCount(), 8);
    EXPECT_FLOAT_EQ(swing->HorizontalScale(), 4);
    swing->SetHorizontalScale(0.1f);
    EXPECT_FLOAT_EQ(swing->HorizontalScale(), 0.5f);
    swing->SetHorizontalScale(3);
    ASSERT_TRUE(swing->joint);
    level->mainCharacter->TriggerAction();
    Play(2.0f);
    // Loaded on its right end, the plank turns clockwise until the hinge's limit holds it.
    const float angle = swing->joint->Angle();
    EXPECT_LT(angle, -10);
    EXPECT_GT(angle, -36);
    const Vector3 pivot = swing->joint->GetTransform().Position();
    EXPECT_NEAR(pivot.x, 0, 0.02f);
    EXPECT_NEAR(pivot.y, -4, 0.02f);
}

TEST_F(DrawItemsTest, StrokesCrossAFansWindAndAPortalsZoneAsIfTheyWereAir) {
    ASSERT_TRUE(Start("DrawCustom", false));
    level->LoadLevelData("0\n3 4 0\nFan 0 -7 0 4 0 0 0\nPortal -2 -2 0 2 -2 0 0 0 0 0 0 0\n");
    level->BeginLevel(false);
    Drag({{-1, -5}, {1, -5}}, 0.3f);
    Play(0.4f);
    Drag({{-2.6f, -1.7f}, {-1.4f, -1.7f}}, 0.3f);
    Play(0.4f);
    ASSERT_EQ(level->StrokeCount(), 2);
    for (const auto* body : level->DrawnBodies()) {
        std::vector<engine::CapsuleCollider*> capsules;
        body->GetGameObject().GetComponentsInChildren(capsules);
        ASSERT_EQ(capsules.size(), 1u);
        EXPECT_GT(capsules[0]->Height(), 1.1f);
    }
}

TEST_F(DrawItemsTest, TheSameStrokesAmongEveryKindOfItemEndTheSameInTwoFreshRuns) {
    // Bombs bursting on each other, fans, a spring pad, a portal pair, a swing and an alien, three strokes.
    const std::string text =
        "0\n0 1.2 0\n"
        "PlatformRectangle -2.4 -1.5 0 1.6 0.5 0 0 0\nPlatformSwing 2.4 -1.5 0 1.6 0 0 0\n"
        "Fan -2.6 -7 0 4 0 0 0\nFan 2.6 -7 0 4 0 0 0\nBouncing 0 -6.9 0 1.6 0 0 0\n"
        "Portal -1.2 -4 0 1.2 2.5 0 0 0 0 0 0 0\nAlien 2.6 5 0 0 0 0\n"
        "Bomb -0.6 4.5 0 0 0 0\nBomb -0.6 5.6 0 0 0 0\nBomb 2.6 3.5 0 0 0 0\nBomb 2.6 4.6 0 0 0 0\n";
    auto run = [&] {
        std::vector<float> placement;
        EXPECT_TRUE(Start("DrawCustom", false));
        if (!level) return std::pair<uint64_t, std::vector<float>>{};
        level->LoadLevelData(text);
        level->BeginLevel(false);
        Drag({{-1.1f, 2.9f}, {0, 3.3f}, {1.1f, 2.9f}}, 0.3f);
        Play(0.4f);
        Drag({{-3.2f, 1.4f}, {-1.9f, 0.7f}}, 0.3f);
        Play(0.4f);
        Drag({{1.9f, 0.7f}, {3.2f, 1.4f}}, 0.3f);
        Play(4);
        std::vector<DrawPuzzle3DGame::PhysicItem*> bodies;
        level->GetGameObject().GetComponentsInChildren(bodies, true);
        for (auto* b : bodies) {
            const Vector3 p = b->GetTransform().Position();
            placement.insert(placement.end(), {p.x, p.y, p.z});
        }
        EXPECT_EQ(level->StrokeCount(), 3);
        return std::pair{DrawPuzzle3DGame::BodiesHash(*level), placement};
    };
    const auto first = run();
    TearDown();
    SetUp();
    level = nullptr;
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // The character, the alien, four bombs and three strokes.
    EXPECT_EQ(first.second.size(), 3u * 9);
}

}  // namespace
