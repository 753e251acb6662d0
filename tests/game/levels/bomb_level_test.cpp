// The numbered-bomb level without the play controller: the order check of its data, the tap order (the
// first token first, wherever its bomb spawned), the explosion's push, and the 2D gravity it borrows.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/text_label.h"
#include "game/levels/bomb_number/bomb_data.h"
#include "game/levels/bomb_number/bomb_item.h"
#include "game/levels/bomb_number/bomb_level.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

using namespace BombNumber;

struct OrderCase {
    const char* name;
    std::vector<std::string> labels;
    const char* why;  // "" when the order is fair
};

class BombOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BombOrderTest, RefusesOrdersAPlayerCouldNotFollow) {
    const OrderCase& c = GetParam();
    const std::string why = CheckBombOrder(c.labels, static_cast<int>(c.labels.size()));
    if (std::string(c.why).empty())
        EXPECT_EQ(why, "");
    else
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, BombOrderTest,
    ::testing::Values(OrderCase{"ThreeOneTwo", {"3", "1", "2"}, ""},
                      OrderCase{"CountDownThroughZero", {"1", "0", "-1"}, ""},
                      OrderCase{"NotAllNumbers", {"1/8", "1/4", "1/2", "1"}, ""},
                      OrderCase{"Words", {"I", "II", "III"}, ""}, OrderCase{"None", {}, "no bombs"},
                      OrderCase{"One", {"1"}, "one bomb makes no order"},
                      OrderCase{"Twice", {"1", "2", "2"}, "two bombs are labelled \"2\""},
                      OrderCase{"Gap", {"1", "2", "4"}, "skip 3"},
                      OrderCase{"GapCountingDown", {"5", "3", "2", "1"}, "skip 4"}),
    [](const auto& p) { return std::string(p.param.name); });

class BombLevelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        engine::RegisterPhysics2DComponents();
        WriteAsset("Templates/Bomb.json",
                   R"({"name": "Bomb", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                       {"type": "CircleCollider2D", "radius": 0.5},
                       {"type": "BombNumber.BombItem", "content": "Label", "body": ".", "drag": 0}],
                       "children": [{"name": "Label", "components": [{"type": "TextLabel"}]}]})");
        engine::SceneManager::CreateScene("bomb_t");
        engine::Physics2D::SetGravity(engine::Vector2(0, -9.81f));
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        level->bombPrefs.push_back(engine::TemplateRef{"Templates/Bomb"});
        level->Init(&host);
    }
    BombItem* Labelled(const std::string& label) {
        for (int id = 0; id < level->MaxBomb(); ++id) {
            BombItem* bomb = level->Bomb(id);
            if (bomb && bomb->content->text == label) return bomb;
        }
        return nullptr;
    }
    void Press(BombItem* bomb) { bomb->OnTouchDown(engine::TouchInfo{}); }
    Level* level = nullptr;
    gametest::RecordingHost host;
};

TEST_F(BombLevelTest, TheFirstTokensBombComesFirstAndAnyOtherLoses) {
    level->data = "3 1 2";
    level->BeginLevel(false);
    ASSERT_EQ(level->MaxBomb(), 3);
    EXPECT_EQ(level->Bomb(0), Labelled("3"));
    Press(Labelled("1"));
    EXPECT_EQ(host.losses, 1);
    EXPECT_FALSE(Labelled("1")->IsPopped());
    Press(Labelled("3"));
    EXPECT_EQ(host.wins, 0) << "no second result after the loss";
}

TEST_F(BombLevelTest, PoppingInOrderWinsAndEachPopPushesTheBombsAround) {
    level->data = "3 1 2";
    level->BeginLevel(false);
    BombItem* three = Labelled("3");
    BombItem* one = Labelled("1");
    // Put the next bomb right beside the first, at rest, and pop the first.
    three->GetTransform().SetPosition(engine::Vector3(0, 0, 0));
    one->GetTransform().SetPosition(engine::Vector3(1, 0, 0));
    Labelled("2")->GetTransform().SetPosition(engine::Vector3(0, 3, 0));
    Frames(2);
    one->body->SetVelocity(engine::Vector2(0, 0));
    Press(three);
    EXPECT_TRUE(three->IsPopped());
    EXPECT_FALSE(three->GetGameObject().ActiveSelf());
    EXPECT_EQ(level->CurrentID(), 1);
    Frames(2);
    EXPECT_GT(one->body->Velocity().x, 1.0f) << "pushed away from the explosion";
    Press(one);
    Press(Labelled("2"));
    EXPECT_EQ(host.wins, 1);
    EXPECT_EQ(host.losses, 0);
}

TEST_F(BombLevelTest, GravityIsZeroWhileItRunsAndComesBackAfterwards) {
    level->data = "1 2";
    level->BeginLevel(false);
    EXPECT_EQ(engine::Physics2D::Gravity(), engine::Vector2(0, 0));
    level->EndLevel(false);
    EXPECT_EQ(engine::Physics2D::Gravity(), engine::Vector2(0, -9.81f));

    // A level that goes without its end (its scene unloaded) gives the gravity back too.
    level->BeginLevel(true);
    engine::Destroy(&level->GetGameObject());
    Frames(1);
    EXPECT_EQ(engine::Physics2D::Gravity(), engine::Vector2(0, -9.81f));
}

TEST_F(BombLevelTest, ARefusedOrderIsLoggedAndSpawnsNothing) {
    gametest::LogCapture log;
    level->data = "1 2 4";
    level->BeginLevel(false);
    EXPECT_EQ(level->MaxBomb(), 0);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<BombItem>().size(), 0u);
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, Level::TAG, "the numbers skip 3"));
    EXPECT_NE(level->Refusal(), "");
}

class ModeTemplatesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        engine::RegisterPhysics2DComponents();
    }
};

TEST_F(ModeTemplatesTest, TheBombsExplosionsAndAnswersLoad) {
    gametest::LogCapture log;
    for (const char* path :
         {"Templates/BombNumber/Bomb", "Templates/BombNumber/Explosion", "Templates/MultipleChoice/Option"})
        EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
    for (const auto& line : log.lines)
        EXPECT_LT(line.level, engine::LogLevel::WARNING) << line.tag << ": " << line.message;
}

}  // namespace
