// The shadow mode without the play controller: its data checks, the slot groups, the shuffle, the sway and
// what each chosen picture does.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/levels/shadow/shadow_data.h"
#include "game/levels/shadow/shadow_items.h"
#include "game/levels/shadow/shadow_level.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

using namespace Shadow;

TEST(ShadowDataTest, BrokenDataTextsAreRefusedWithTheReason) {
    const auto known = [](std::string_view id) { return id != "unicorn_pie"; };
    struct Case {
        std::vector<std::string> tokens;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"apple,banana"}, "expected 2 tokens"},
        {{"apple,banana", "apple", "pear"}, "expected 2 tokens"},
        {{"apple,,banana", "apple"}, "picture 2 is empty"},
        {{"apple,banana", "apple,"}, "shadow 2 is empty"},
        {{"apple,banana,apple", "apple"}, "picture \"apple\" is listed twice"},
        {{"apple,banana", "apple,apple"}, "shadow \"apple\" is listed twice"},
        {{"apple,banana", "pear"}, "shadow \"pear\" is not one of the pictures"},
        {{"a,b,c,d,e,f,g", "a"}, "7 pictures, at most 6 fit"},
        {{"apple,unicorn_pie", "apple"}, "picture \"unicorn_pie\" does not exist"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadShadowData(c.tokens, known, &error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    auto good = ReadShadowData({"apple,banana,pear", "pear,apple"}, known, &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->pictures, (std::vector<std::string>{"apple", "banana", "pear"}));
    EXPECT_EQ(good->shadows, (std::vector<std::string>{"pear", "apple"}));
}

class ShadowLevelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        MakeLevel();
    }
    /// A new level in a scene of its own, with its templates, parents and slot groups.
    void MakeLevel() {
        engine::SceneManager::SetActiveScene(
            engine::SceneManager::CreateScene("shadow" + std::to_string(++scenes)));
        results.clear();
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        level->shadowPref = {"Templates/Shadow/Shadow"};
        level->bigImagePref = {"Templates/Shadow/BigImage"};
        level->smallImagePref = {"Templates/Shadow/SmallImage"};
        level->shadowParent = engine::Handle<engine::GameObject>(engine::GameObject::Create("Shadows"));
        level->itemParent = engine::Handle<engine::GameObject>(engine::GameObject::Create("Pictures"));
        level->groupx2 = Group("Group2", 2);
        level->groupx3 = Group("Group3", 3);
        level->groupx6 = Group("Group6", 6);
        host.finished = [this](bool won) { results.push_back(won); };
        level->Init(&host);
    }
    engine::Handle<engine::GameObject> Group(const char* name, int slots) {
        auto* group = engine::GameObject::Create(name);
        for (int i = 0; i < slots; ++i) {
            auto* slot = engine::GameObject::Create("Slot", &group->GetTransform());
            slot->GetTransform().SetPosition({static_cast<float>(i), -2.0f, 0});
        }
        return engine::Handle<engine::GameObject>(group);
    }
    void Begin(const std::string& data) {
        level->data = data;
        level->BeginLevel(false);
    }
    ImageItem* Picture(const std::string& id) {
        engine::GameObject* found = level->itemParent->GetTransform().GetGameObject().Find(id);
        return found ? found->GetComponent<ImageItem>() : nullptr;
    }
    void Choose(const std::string& id) {
        ImageItem* item = Picture(id);
        ASSERT_NE(item, nullptr) << id;
        item->OnTouchDown({});
    }
    /// The slot index each picture landed in, by its x position.
    std::vector<std::string> Layout(const std::vector<std::string>& ids) {
        std::vector<std::string> bySlot(ids.size());
        for (const std::string& id : ids)
            bySlot[static_cast<size_t>(Picture(id)->GetTransform().Position().x)] = id;
        return bySlot;
    }
    Level* level = nullptr;
    int scenes = 0;
    gametest::RecordingHost host;
    std::vector<bool> results;
};

TEST_F(ShadowLevelTest, TwoPicturesTakeTheBigCardsAndSixTheSmallOnes) {
    Begin("apple,banana\napple\n");
    EXPECT_EQ(level->UsedGroup(), level->groupx2.Get());
    ASSERT_NE(Picture("apple"), nullptr);
    EXPECT_NEAR(Picture("apple")->GetTransform().Position().y, -2.0f, 1e-5f);
    // The big card is the wider one.
    EXPECT_EQ(Picture("apple")->background->size.x, 2.2f);

    MakeLevel();
    Begin("apple,banana,pear,cherries,grapes,lemon lemon,pear");
    EXPECT_EQ(level->UsedGroup(), level->groupx6.Get());
    EXPECT_EQ(Picture("lemon")->background->size.x, 1.6f);
    EXPECT_EQ(level->ResultCount(), 2);
}

TEST_F(ShadowLevelTest, PicturesAreShuffledIntoTheSlotsAndEachIsShownOnce) {
    const std::vector<std::string> ids = {"apple", "banana", "pear", "cherries", "grapes", "lemon"};
    std::set<std::vector<std::string>> layouts;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        MakeLevel();
        engine::Random::SetDefaultSeed(seed);
        Begin("apple,banana,pear,cherries,grapes,lemon apple");
        std::vector<std::string> layout = Layout(ids);
        std::vector<std::string> sorted = layout;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::string> expected = ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
        layouts.insert(layout);
    }
    EXPECT_GT(layouts.size(), 4u);
}

TEST_F(ShadowLevelTest, ARightPictureCountsOnceAndTheLastOneWins) {
    Begin("apple,banana,pear banana,pear");
    Choose("banana");
    Choose("banana");
    EXPECT_EQ(level->CorrectCount(), 1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Picture("banana")->background->color, Picture("banana")->activeColor);
    Choose("pear");
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ShadowLevelTest, APictureWithoutAShadowLosesAtOnce) {
    Begin("apple,banana,pear banana,pear");
    Choose("banana");
    Choose("apple");
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ShadowLevelTest, MalformedDataLaysOutNothing) {
    gametest::LogCapture log;
    Begin("apple,banana pear");
    EXPECT_EQ(level->itemParent->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(level->shadowParent->GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "Shadow", "shadow \"pear\" is not one of the pictures"));
}

TEST_F(ShadowLevelTest, ShadowsSwingBackAndForthOnceEveryTwoSeconds) {
    Begin("apple,banana,pear apple,banana");
    auto* first = level->shadowParent->GetTransform().GetChild(0)->GetGameObject().GetComponent<ShadowItem>();
    auto* second =
        level->shadowParent->GetTransform().GetChild(1)->GetGameObject().GetComponent<ShadowItem>();
    // Sway 0 runs along x, sway 1 along y; both start halfway.
    EXPECT_EQ(first->startPos, engine::Vector3(-2, 0, 0));
    EXPECT_EQ(second->destPos, engine::Vector3(0, -1, 0));
    EXPECT_NEAR(first->GetTransform().LocalPosition().x, 0.0f, 1e-5f);
    for (int i = 0; i < 30; ++i)
        level->UpdateLevel(1.0f / 60);
    EXPECT_NEAR(first->GetTransform().LocalPosition().x, 2.0f, 1e-3f);  // the far end after half a second
    for (int i = 0; i < 60; ++i)
        level->UpdateLevel(1.0f / 60);
    EXPECT_NEAR(first->GetTransform().LocalPosition().x, -2.0f, 1e-3f);  // and the near end a second later
    EXPECT_EQ(first->content->color, engine::Color::Black());
}

}  // namespace
