// The monkeys level without the play controller: the count of monkeys in the hole, the misses that open
// the hints, and a monkey's wait on its branch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics3d/rigidbody.h"
#include "game/levels/monkeys/monkey.h"
#include "game/levels/monkeys/monkeys_level.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

using namespace TrickyTest::Monkeys;
using Hint = Base::LevelHost::Hint;

class MonkeysLevelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        engine::SceneManager::CreateScene("monkeys");
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        parent = engine::GameObject::Create("Monkeys");
        level->monkeysParent = engine::Handle<engine::GameObject>(parent);
        level->monkeyCount = 2;
        host.finished = [this](bool won) { results.push_back(won); };
        level->Init(&host);
    }
    Monkey* AddMonkey(float wait) {
        auto* o = engine::GameObject::Create("Monkey", &parent->GetTransform());
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        auto* monkey = o->AddComponent<Monkey>();
        monkey->body = engine::Handle<engine::Rigidbody>(body);
        monkey->waitingTime = wait;
        return monkey;
    }
    Level* level = nullptr;
    engine::GameObject* parent = nullptr;
    gametest::RecordingHost host;
    std::vector<bool> results;
};

TEST_F(MonkeysLevelTest, TheLastMonkeyInTheHoleWinsAndPutsTheHintsAway) {
    level->BeginLevel(false);
    level->TriggerHitHole();
    EXPECT_TRUE(results.empty());
    level->TriggerHitHole();
    EXPECT_EQ(results, std::vector<bool>{true});
    ASSERT_FALSE(host.hints.empty());
    EXPECT_EQ(host.hints.back(), Hint::OFF);
}

TEST_F(MonkeysLevelTest, TheSecondMissShowsTheHintButtons) {
    level->BeginLevel(false);
    level->TriggerFail();
    EXPECT_TRUE(host.hints.empty());
    level->TriggerFail();
    EXPECT_EQ(host.hints, std::vector<Hint>{Hint::ON});
    EXPECT_TRUE(results.empty());  // a miss never loses
}

TEST_F(MonkeysLevelTest, AMonkeyWaitsItsTimeThenLetsItsBodyFall) {
    Monkey* early = AddMonkey(0.5f);
    Monkey* late = AddMonkey(1.0f);
    level->BeginLevel(false);
    ASSERT_EQ(level->Monkeys().size(), 2u);
    for (int i = 0; i < 45; ++i)
        level->UpdateLevel(1.0f / 60);
    EXPECT_EQ(early->CurrentState(), Monkey::State::JUMPING);
    EXPECT_FALSE(early->body->IsKinematic());
    EXPECT_EQ(late->CurrentState(), Monkey::State::WAITING);
    EXPECT_TRUE(late->body->IsKinematic());
}

}  // namespace
