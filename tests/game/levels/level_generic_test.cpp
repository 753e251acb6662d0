// The level framework: item adoption and ticks, deletion during a tick, templates and spawning, the data
// text tokeniser, pointer routing and results with and without the play controller.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "game/levels/level_generic.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

class TestItem;

class TestLevel : public Base::LevelGeneric<TestLevel, TestItem> {
public:
    using LevelGeneric::LoadData;
    void LoadData(const std::vector<std::string>& list, int numTokens) override {
        seen.assign(list.begin(), list.begin() + numTokens);
        seenCount = numTokens;
    }
    void ProcessPointerDown(const engine::PointerEvent&) override { ++pointerCalls; }
    void ProcessPointerUp(const engine::PointerEvent&) override { ++pointerCalls; }
    void ProcessDrag(const engine::PointerEvent&) override { ++pointerCalls; }
    static size_t SharedTokenCount() { return tokens.size(); }

    std::vector<std::string> seen;
    int seenCount = -1;
    int pointerCalls = 0;
};

class TestItem : public Base::LevelItemGeneric<TestLevel, TestItem> {
public:
    void BeginLevel() override {
        LevelItemGeneric::BeginLevel();
        ++begins;
    }
    void EndLevel() override {
        LevelItemGeneric::EndLevel();
        ++ends;
    }
    void UpdateLevel(float) override {
        ++updates;
        if (deleteOnUpdate) Delete();
        if (spawnOnUpdate) {
            spawnOnUpdate = false;
            spawned = GetLevel()->SpawnItem("Templates/TestItem", nullptr);
        }
    }
    void FixedUpdateLevel(float) override { ++fixedUpdates; }
    void LateUpdateLevel(float) override { ++lateUpdates; }
    void ProcessPointerDown(const engine::PointerEvent&) override { ++pointerCalls; }

    int begins = 0, ends = 0, updates = 0, fixedUpdates = 0, lateUpdates = 0, pointerCalls = 0;
    bool deleteOnUpdate = false, spawnOnUpdate = false;
    TestItem* spawned = nullptr;
};

class OtherLevel : public Base::LevelGeneric<OtherLevel, TestItem> {};

class LevelGenericTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        engine::ComponentRegistry::Register<TestItem>("Test.Item");
        WriteAsset("Templates/TestItem.json",
                   R"({"name": "Spawned", "components": [{"type": "Test.Item"}]})");
        engine::SceneManager::CreateScene("level");
        level = engine::GameObject::Create("Level")->AddComponent<TestLevel>();
    }
    TestItem* NewItem(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<TestItem>();
    }
    TestLevel* level = nullptr;
};

TEST_F(LevelGenericTest, BeginLevelAdoptsActiveItemsAndEnablesTouch) {
    TestItem* a = NewItem("A");
    TestItem* hidden = NewItem("Hidden");
    hidden->GetGameObject().SetActive(false);
    EXPECT_FALSE(level->ProcessesTouch());
    level->BeginLevel(false);
    ASSERT_EQ(level->LevelItems().size(), 1u);
    EXPECT_EQ(a->GetLevel(), level);
    EXPECT_EQ(a->begins, 1);
    EXPECT_TRUE(a->ProcessesTouch());
    EXPECT_EQ(hidden->GetLevel(), nullptr);
    EXPECT_TRUE(level->ProcessesTouch());

    level->EndLevel(false);
    EXPECT_FALSE(level->ProcessesTouch());
    EXPECT_FALSE(a->ProcessesTouch());
    EXPECT_EQ(a->ends, 1);
}

TEST_F(LevelGenericTest, ItemsSwitchedOnLaterJoinThroughAddActiveItemsOnce) {
    TestItem* a = NewItem("A");
    TestItem* late = NewItem("Late");
    late->GetGameObject().SetActive(false);
    level->BeginLevel(false);
    late->GetGameObject().SetActive(true);
    EXPECT_EQ(late->GetLevel(), nullptr);
    level->AddActiveItems();
    EXPECT_EQ(late->GetLevel(), level);
    ASSERT_EQ(level->LevelItems().size(), 2u);  // the first item is not added twice
    level->UpdateLevel(0.1f);
    EXPECT_EQ(a->updates, 1);
}

TEST_F(LevelGenericTest, AnItemAddedToALevelOfAnotherClassGetsNoLevel) {
    auto* other = engine::GameObject::Create("Other")->AddComponent<OtherLevel>();
    TestItem* a = NewItem("A");
    other->AddItem(a);
    EXPECT_EQ(a->GetLevel(), nullptr);
    EXPECT_EQ(other->LevelItems().size(), 1u);
}

TEST_F(LevelGenericTest, ItemDeletedDuringItsUpdateLeavesAtTheNextUpdate) {
    TestItem* a = NewItem("A");
    TestItem* b = NewItem("B");
    level->BeginLevel(false);
    a->deleteOnUpdate = true;
    level->UpdateLevel(0.1f);
    EXPECT_EQ(level->LevelItems().size(), 2u);  // still listed this frame
    EXPECT_EQ(a->ends, 0);
    level->FixedUpdateLevel(0.02f);
    level->LateUpdateLevel(0.1f);
    EXPECT_EQ(a->fixedUpdates, 0);
    EXPECT_EQ(a->lateUpdates, 0);
    EXPECT_EQ(b->fixedUpdates, 1);
    EXPECT_EQ(b->lateUpdates, 1);

    engine::Handle<TestItem> handle(a);
    level->UpdateLevel(0.1f);
    EXPECT_EQ(a->ends, 1);
    EXPECT_EQ(a->GetLevel(), nullptr);
    EXPECT_EQ(a->updates, 1);
    ASSERT_EQ(level->LevelItems().size(), 1u);
    EXPECT_EQ(level->LevelItems()[0].Get(), b);
    EXPECT_EQ(b->updates, 2);
    Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);  // destroyed at the end of the frame
}

TEST_F(LevelGenericTest, ItemsDestroyedBehindTheLevelsBackAreDroppedAndSpawnsWaitAFrame) {
    TestItem* a = NewItem("A");
    TestItem* b = NewItem("B");
    level->BeginLevel(false);
    engine::Destroy(&a->GetGameObject());
    Frames(1);
    b->spawnOnUpdate = true;
    level->UpdateLevel(0.1f);
    ASSERT_NE(b->spawned, nullptr);
    EXPECT_EQ(b->spawned->updates, 0);  // appended during the pass: first updated next frame
    ASSERT_EQ(level->LevelItems().size(), 2u);
    EXPECT_EQ(level->LevelItems()[0].Get(), b);
    EXPECT_EQ(level->LevelItems()[1].Get(), b->spawned);
    level->UpdateLevel(0.1f);
    EXPECT_EQ(b->spawned->updates, 1);
    EXPECT_EQ(b->spawned->GetLevel(), level);
}

TEST_F(LevelGenericTest, TemplatesAreCachedPerPathAndMissingOnesRememberedEmpty) {
    level->SetTemplatePath("Templates");
    auto first = level->GetTemplate("TestItem");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(level->GetTemplate("TestItem"), first);
    EXPECT_EQ(level->GetTemplate("Nothing"), nullptr);
    EXPECT_EQ(level->templateCache.count("Nothing"), 1u);
    EXPECT_EQ(level->SpawnItem("Nothing", nullptr), nullptr);

    engine::GameObject* plain = level->SpawnSceneObject("TestItem", nullptr, {1, 2, 0}, engine::Quaternion());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetTransform().Position(), engine::Vector3(1, 2, 0));
    EXPECT_TRUE(level->LevelItems().empty());  // a plain spawn is not an item

    EXPECT_EQ(level->SpawnRandomGroupItem("none", nullptr), nullptr);
    level->RegisterTemplateGroup("g", "TestItem");
    level->RegisterTemplateGroup("g", "TestItem");
    EXPECT_EQ(level->templateGroups["g"].size(), 2u);
    TestItem* item = level->SpawnRandomGroupItem("g", nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetLevel(), level);
    EXPECT_EQ(level->LevelItems().size(), 1u);
}

TEST_F(LevelGenericTest, TokeniserSplitsOnAnyWhitespaceAndSkipsEmptyLines) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    std::vector<Case> cases = {
        {"a  b\n\n c\t d", {"a", "b", "c", "d"}},
        {"a  b\r\n\r\n c\t d\r\n", {"a", "b", "c", "d"}},
        {"", {}},
        {"\n\n  \t\n", {}},
        {"one", {"one"}},
    };
    for (const auto& c : cases) {
        level->LoadData(c.text);
        EXPECT_EQ(level->seen, c.tokens) << c.text;
        EXPECT_EQ(level->seenCount, static_cast<int>(c.tokens.size()));
        EXPECT_EQ(TestLevel::SharedTokenCount(), 0u);  // the shared list is cleared after each parse
    }
}

TEST_F(LevelGenericTest, BeginLevelReadsTheDataTextWhenPresent) {
    level->BeginLevel(false);
    EXPECT_EQ(level->seenCount, -1);
    level->data = "3 4\n5";
    level->BeginLevel(true);
    EXPECT_EQ(level->seen, (std::vector<std::string>{"3", "4", "5"}));
}

TEST_F(LevelGenericTest, PointerEventsReachTheHooksOnlyBetweenBeginAndEnd) {
    TestItem* a = NewItem("A");
    engine::PointerEvent e;
    level->OnPointerDown(&e);
    level->OnDrag(&e);
    a->OnPointerDown(&e);
    EXPECT_EQ(level->pointerCalls, 0);
    EXPECT_EQ(a->pointerCalls, 0);
    level->BeginLevel(false);
    level->OnPointerDown(&e);
    level->OnPointerUp(nullptr);  // not a pointer event: dropped
    level->OnDrag(&e);
    a->OnPointerDown(&e);
    EXPECT_EQ(level->pointerCalls, 2);
    EXPECT_EQ(a->pointerCalls, 1);
    level->EndLevel(false);
    level->OnPointerUp(&e);
    a->OnPointerDown(&e);
    EXPECT_EQ(level->pointerCalls, 2);
    EXPECT_EQ(a->pointerCalls, 1);
}

TEST_F(LevelGenericTest, ResultWithoutAControllerCleansUpAndCallsBackEveryTime) {
    gametest::LogCapture log;
    TestItem* a = NewItem("A");
    NewItem("B");
    level->BeginLevel(false);
    engine::Handle<TestItem> handle(a);
    a->Delete();
    gametest::RecordingHost host;
    level->Init(&host);
    const int& wins = host.wins;
    const int& losses = host.losses;
    a->SetWin();  // forwards to its level
    level->SetWin();
    Frames(1);
    EXPECT_EQ(wins, 2);
    EXPECT_EQ(handle.Get(), nullptr);           // destroyed by the clean-up
    EXPECT_EQ(level->LevelItems().size(), 2u);  // but still listed until the next update
    level->UpdateLevel(0.1f);
    EXPECT_EQ(level->LevelItems().size(), 1u);
    level->SetLose();
    EXPECT_EQ(losses, 1);
    int successHaptics = 0;
    for (const auto& l : log.lines)
        successHaptics += l.message.rfind("haptic 4", 0) == 0;
    EXPECT_EQ(successHaptics, 2);
    EXPECT_TRUE(log.Has(engine::LogLevel::INFO, "[Corvane]", "haptic 6"));

    a = NewItem("Loose");
    a->SetWin();  // no level: nothing
    EXPECT_EQ(wins, 2);
}

}  // namespace
