// The draw puzzles' actors and hazards placed from level texts: aliens, throwers, brains, pits,
// decorations, the character's rest count and its outfit.
#include "game/draw/alien_suck.h"
#include "game/draw/bomb_item.h"
#include "game/draw/brain_item.h"
#include "game/draw/character.h"
#include "game/draw/dead_zone.h"
#include "game/draw/football_player.h"
#include "game/draw/model.h"
#include "tests/game/draw/draw_fixture.h"

namespace {

using drawtest::DrawCustomTest;
using drawtest::Level;
using engine::Vector3;

class DrawActorsTest : public DrawCustomTest {
protected:
    /// Loads `text` into "DrawCustom", begins the level and sets it going with a short stroke on the
    /// floor's far left.
    void StartWith(const std::string& text, bool collectBrain = false) {
        ASSERT_TRUE(Start("DrawCustom", false));
        level->LoadLevelData(text);
        level->IsCollectBrain = collectBrain;
        level->BeginLevel(false);
        Drag({{-3.4f, -6.6f}, {-2.9f, -6.6f}}, 0.2f);
        Play(0.25f);
        ASSERT_TRUE(level->IsActionStarted());
    }
    DrawPuzzle3DGame::Character* Hero() { return level->mainCharacter.Get(); }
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

using State = DrawPuzzle3DGame::AlienSuck::State;

TEST_F(DrawActorsTest, AnAlienBeamReachingTheGroundFirstDrawsInEmptyAndTheAlienLeavesHarmlessly) {
    StartWith("0\n3 -6.9 0\nAlien -1.5 1 0 0 0 0\n");
    auto* alien = First<DrawPuzzle3DGame::AlienSuck>();
    ASSERT_TRUE(alien);
    ASSERT_TRUE(PlayUntil([&] { return alien->GetState() == State::LIGHT_UP; }, 2));
    // The beam ran its full length, down to the floor 8 units below.
    EXPECT_NEAR(alien->GroundPosition(), 8, 0.3f);
    EXPECT_FALSE(alien->HasCaught());
    ASSERT_TRUE(PlayUntil([&] { return !alien->IsInAction(); }, 3));
    EXPECT_EQ(alien->GetState(), State::ACTION);
    EXPECT_FALSE(alien->suckLight->ActiveSelf());
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(level->HasResult());
}

TEST_F(DrawActorsTest, AnAlienCatchingTheCharacterLosesOnceWhenItHasFlownAway) {
    StartWith("0\n0 -6.9 0\nAlien 0 1 0 0 0 0\n");
    auto* alien = First<DrawPuzzle3DGame::AlienSuck>();
    ASSERT_TRUE(alien);
    ASSERT_TRUE(PlayUntil([&] { return alien->HasCaught(); }, 2));
    EXPECT_EQ(alien->SuckItem(), Hero());
    EXPECT_TRUE(Hero()->IsFloating());
    EXPECT_TRUE(Hero()->Body()->IsKinematic());
    // Held: the character goes up with the beam and never counts a rest.
    ASSERT_TRUE(PlayUntil([&] { return alien->GetState() == State::ACTION; }, 2));
    EXPECT_GT(Hero()->GetTransform().Position().y, 0.5f);
    EXPECT_EQ(losses, 0);
    ASSERT_TRUE(PlayUntil([&] { return losses > 0; }, 2));
    EXPECT_TRUE(alien->ShouldTriggerFailed());
    Play(6);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(DrawActorsTest, AnAlienCatchingAStrokeHoldsItWhereTheBeamMetIt) {
    StartWith("0\n3 -6.9 0\nAlien 0 1 0 0 0 0\n");
    auto* alien = First<DrawPuzzle3DGame::AlienSuck>();
    ASSERT_TRUE(alien);
    // A stroke across the beam's path while it comes down, begun 2 units left of it: its body's origin is
    // that first point.
    ASSERT_TRUE(PlayUntil([&] { return alien->GetState() == State::LIGHT_DOWN; }, 1));
    Play(0.3f);
    Drag({{-2, -3}, {2, -3}}, 0.1f);
    Play(0.15f);
    ASSERT_EQ(level->DrawnBodies().size(), 2u);
    DrawPuzzle3DGame::MeshItem* stroke = level->DrawnBodies()[1];
    Vector3 before = stroke->GetTransform().Position();
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (alien->HasCaught()) return true;
            before = stroke->GetTransform().Position();
            return false;
        },
        2));
    ASSERT_EQ(alien->SuckItem(), nullptr) << "a drawn body has no item, but it is held";
    const Vector3 held = stroke->GetTransform().Position();
    EXPECT_NEAR(held.x, before.x, 0.1f);
    EXPECT_NEAR(held.y, before.y, 0.1f);
}

TEST_F(DrawActorsTest, AnAlienCatchingABombBlowsUpAtOnceAndTheLevelGoesOn) {
    StartWith("0\n3 -6.9 0\nAlien 0 1 0 0 0 0\nBomb 0 -1 0 0 0 0\n");
    auto* alien = First<DrawPuzzle3DGame::AlienSuck>();
    auto* bomb = First<DrawPuzzle3DGame::BombItem>();
    ASSERT_TRUE(alien && bomb);
    ASSERT_TRUE(PlayUntil([&] { return alien->HasCaught(); }, 2));
    EXPECT_EQ(alien->SuckItem(), bomb);
    ASSERT_TRUE(PlayUntil([&] { return !alien->GetGameObject().ActiveSelf(); }, 3));
    EXPECT_TRUE(alien->IsDeleted());
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(level->HasResult());
}

TEST_F(DrawActorsTest, ABallFromTheThrowerHitsTheCharacterAndLosesAtOnceWithoutTheZoom) {
    // Written facing away; the reader turns the thrower toward the character on its left.
    StartWith("0\n-1 -6.9 0\nfootball 2.5 -7 0 0 90 0\n");
    auto* thrower = First<DrawPuzzle3DGame::FootballPlayer>();
    ASSERT_TRUE(thrower);
    EXPECT_NEAR(thrower->GetTransform().Forward().x, -1, 1e-3f);
    ASSERT_TRUE(PlayUntil([&] { return First<DrawPuzzle3DGame::FootballItem>() != nullptr; }, 1.5f));
    auto* ball = First<DrawPuzzle3DGame::FootballItem>();
    ASSERT_TRUE(PlayUntil([&] { return losses > 0; }, 2));
    EXPECT_LT(ball->GetTransform().Position().x, 0.5f);
    // No result zoom: the level ended straight from play.
    EXPECT_EQ(level->GetState(), Level::State::ACTION);
    EXPECT_TRUE(level->HasResult());
    Play(3);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(DrawActorsTest, OnABrainLevelTheBrainWinsAtOnceAndRestingDoesNot) {
    StartWith("0\n0 -6.9 0\nBrain 0.1 -3 0 0 0 0\n", true);
    auto* brain = First<DrawPuzzle3DGame::BrainItem>();
    ASSERT_TRUE(brain);
    ASSERT_TRUE(PlayUntil([&] { return level->HasResult(); }, 2));
    EXPECT_TRUE(level->HasWon());
    EXPECT_TRUE(brain->IsDeleted());
    EXPECT_FLOAT_EQ(Hero()->Ticker(), 0);
    Play(1.5f);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
}

TEST_F(DrawActorsTest, ABrainLyingStillAwayFromTheCharacterLosesAfterTwoSeconds) {
    StartWith("0\n3 -6.9 0\nBrain -1 -5 0 0 0 0\n", true);
    auto* brain = First<DrawPuzzle3DGame::BrainItem>();
    ASSERT_TRUE(brain);
    // It lands on the floor and settles; two still seconds later the level is lost, never won by the
    // character standing meanwhile far longer than its rest time.
    ASSERT_TRUE(PlayUntil([&] { return brain->Ticker() > 0; }, 3));
    Play(1.5f);
    EXPECT_FALSE(level->HasResult());
    ASSERT_TRUE(PlayUntil([&] { return level->HasResult(); }, 1));
    EXPECT_FALSE(level->HasWon());
    Play(6);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(DrawActorsTest, ABrainFallingIntoAPitLosesAtOnceAndOnlyOnce) {
    StartWith("0\n3 -6.9 0\nBrain -1 -4 0 0 0 0\n", true);
    auto* pit = dynamic_cast<DrawPuzzle3DGame::DeadZone*>(level->SpawnItem(
        "Templates/Draw/DeadZone", &level->GetTransform(), {-1, -7, 0}, engine::Quaternion::Identity()));
    ASSERT_TRUE(pit);
    ASSERT_TRUE(PlayUntil([&] { return losses > 0; }, 2));
    // At once: no zoom, no fall; and only once, though the brain lies on in the pit.
    EXPECT_EQ(level->GetState(), Level::State::ACTION);
    Play(3);
    EXPECT_EQ(losses, 1);

    EXPECT_EQ(wins, 0);
}

TEST_F(DrawActorsTest, LeavingEveryContactRestartsTheRestCountFromZero) {
    StartWith("0\n0 -6.8 0\n");
    DrawPuzzle3DGame::Character* hero = Hero();
    Play(2);
    EXPECT_GT(hero->Ticker(), 1.5f);
    EXPECT_LT(hero->Ticker(), 2.1f);
    // Knocked into the air: the count is gone while he flies, and starts again when he lands.
    hero->Body()->SetVelocity({0, 6, 0});
    ASSERT_TRUE(PlayUntil([&] { return hero->ContactCount() == 0; }, 0.5f));
    EXPECT_FLOAT_EQ(hero->Ticker(), 0);
    ASSERT_TRUE(PlayUntil([&] { return hero->ContactCount() > 0; }, 3));
    Play(4);
    EXPECT_EQ(wins, 0);
    ASSERT_TRUE(PlayUntil([&] { return wins > 0; }, 2));
}

TEST_F(DrawActorsTest, ADecorationHurtsTheCharactersHeadButNotHisFeetAndBurstsBombs) {
    // He lands feet first on the cactus pot and stands there safely.
    ASSERT_TRUE(Start("DrawCustom", false));
    level->SpawnItem("Templates/Draw/DecoItem", &level->GetTransform(), {0, -7, 0},
                     engine::Quaternion::Identity());
    level->SpawnItem("Templates/Draw/DecoItem", &level->GetTransform(), {-2, -2, 0},
                     engine::Quaternion::Identity());
    level->LoadLevelData("0\n0 -5.7 0\nBomb -2 0 0 0 0 0\n");
    auto* bomb = First<DrawPuzzle3DGame::BombItem>();
    ASSERT_TRUE(bomb);
    level->BeginLevel(false);
    Drag({{-3.4f, -6.6f}, {-2.9f, -6.6f}}, 0.2f);
    // The bomb falls on the other cactus and bursts there.
    ASSERT_TRUE(PlayUntil([&] { return !bomb->GetGameObject().ActiveSelf(); }, 2));
    EXPECT_GT(bomb->GetTransform().Position().y, -1.5f);
    Play(1);
    EXPECT_FALSE(level->HasResult());

    // Brushing a cactus with his body loses.
    level->SpawnItem("Templates/Draw/DecoItem", &level->GetTransform(), {0.9f, -6, 0},
                     engine::Quaternion::Identity());
    Hero()->Body()->SetVelocity({4, 0, 0});
    ASSERT_TRUE(PlayUntil([&] { return level->HasResult(); }, 1));
    EXPECT_FALSE(level->HasWon());
}

TEST_F(DrawActorsTest, TheCharacterWearsTheDefaultOutfitWhileTheShopHasNone) {
    ASSERT_TRUE(Start("DrawCustom"));
    Play(0.1f);
    DrawPuzzle3DGame::Character* hero = Hero();
    ASSERT_TRUE(hero->CachedData());
    EXPECT_EQ(hero->CachedData()->modelPath, hero->defaultOutfit);
    DrawPuzzle3DGame::Model* model = hero->GetModel();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->GetTransform().IsChildOf(hero->display->GetTransform()));
    // The face it changes with its mood is the outfit's, and the umbrella hangs in its hand.
    EXPECT_EQ(hero->face.Get(), model->face.Get());
    EXPECT_EQ(hero->umbrella->GetTransform().Parent(), &model->LeftHandPoint->GetTransform());
    // The same outfit again changes nothing.
    OstrilonGame::ShopItemData same = *hero->CachedData();
    hero->InitModel(&same);
    Play(0.1f);
    EXPECT_EQ(hero->GetModel(), model);
}

}  // namespace
