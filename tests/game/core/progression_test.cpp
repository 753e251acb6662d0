// Level lists, selection, completion, unlocking, the IQ score and the small tables of GameSystem.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/preferences.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/localisation/localization.h"
#include "game/ui/event_listener.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::GameSystem;

class ProgressionTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteAsset("Data/mode_data.txt",
                   "# three modes\n{Tricky}\nid = 0\nlevels = 3\nunlock = 0\n{Shadow}\nid = 1\nlevels = 2\n"
                   "unlock = 2\n{Pieces}\nid = 2\nlevels = 2\nunlock = 10\n");
        WriteAsset("LevelCollection.json",
                   R"({"items": [{"name": "t1", "scene": "tricky_scene", "data": "Levels/t1"},
                                 {"name": "t1", "scene": "tricky_scene_v2", "data": null}]})");
        WriteAsset("Levels/t1.txt", "data of t1");
        WriteAsset("Localizations/LanguageData.json",
                   R"({"infos": [{"Name": "EN"}, {"Name": "ES"}, {"Name": "ZH"}]})");
        Services().levelList = {"t1", "EMC2", "t3", "s1", "s2", "p1"};  // p2 lies beyond the list
    }
    Corvane::GameApplication& Services() { return Corvane::GameApplication::Instance(); }
    GameSystem& System() { return GameSystem::Instance(); }
    void Build() {
        ASSERT_TRUE(System().Init());
        System().OnGameConfigLoaded("{}");
    }
    /// The scene "game"'s language pieces, made by hand.
    OstrilonGame::Localization* MakeLanguage() {
        auto* scene = engine::SceneManager::CreateScene("game");
        engine::GameObject::CreateIn(*scene, "Hub")->AddComponent<OstrilonGame::EventListener>();
        auto* loc = engine::GameObject::CreateIn(*scene, "Loc")->AddComponent<OstrilonGame::Localization>();
        loc->Initialize();
        System().InitLanguage();
        return loc;
    }
};

TEST_F(ProgressionTest, ALevelWhoseDataTheModeRefusesIsLeftOutOfItsList) {
    WriteAsset("LevelCollection.json",
               R"({"items": [{"name": "s1", "scene": "checked_scene", "data": "Levels/s1"},
                             {"name": "s2", "scene": "checked_scene", "data": "Levels/s2"},
                             {"name": "p1", "scene": "checked_scene"}]})");
    WriteAsset("Levels/s1.txt", "broken");
    WriteAsset("Levels/s2.txt", "good");
    GameSystem::SetLevelDataCheck("checked_scene",
                                  [](const std::string& text) { return text == "good" ? "" : "not good"; });
    gametest::LogCapture log;
    Build();
    // s1 reads wrong and p1 has no text: each mode keeps what plays, and the counts follow.
    EXPECT_EQ(System().LevelModes(), (std::vector<std::vector<int>>{{0, 1, 2}, {4}, {}}));
    EXPECT_EQ(System().PlayableLevelsInMode(1), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "level s1 is left out of its list: not good"));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "level p1 is left out of its list"));
    ASSERT_TRUE(System().SelectNextUnplayedLevel(1));
    EXPECT_EQ(System().GetLevelName(), "s2");
}

TEST_F(ProgressionTest, FreshInstallListsInOrderAndStartsAtTheFirstLevel) {
    Build();
    EXPECT_EQ(System().LevelModes(), (std::vector<std::vector<int>>{{0, 1, 2}, {3, 4}, {5}}));
    ASSERT_TRUE(System().SelectNextUnplayedLevel());
    EXPECT_EQ(System().CurrentMode(), 0);
    EXPECT_EQ(System().CurrentLevelIndex(), 0);
    EXPECT_EQ(System().GetLevelName(), "t1");
    EXPECT_EQ(System().GetLevelNumber(), 1);
    EXPECT_FALSE(System().SelectLevel(1, 2));
    EXPECT_FALSE(System().SelectLevel(3, 0));
    EXPECT_EQ(System().CurrentMode(), 0);
    EXPECT_EQ(System().GetMode(3), nullptr);
    EXPECT_EQ(System().GetCompletedLevelsInMode(7), 0);
}

TEST_F(ProgressionTest, PlayedLevelsComeFirstAndSetTheIQ) {
    Services().Played().Add("t3");
    Services().Played().Add("s2");
    Build();
    EXPECT_EQ(System().LevelModes()[0], (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(System().LevelModes()[1], (std::vector<int>{4, 3}));
    EXPECT_EQ(System().GetCompletedLevelsInMode(0), 1);
    EXPECT_EQ(System().Player().IQPoints(), 2 * 96);
    ASSERT_TRUE(System().SelectNextUnplayedLevel());
    EXPECT_EQ(System().GetLevelName(), "t1");
}

TEST_F(ProgressionTest, CompletingMovesOnAndAReplayOnlyReportsTheEnd) {
    Build();
    ASSERT_TRUE(System().SelectNextUnplayedLevel());
    System().CompletedLevel();
    EXPECT_EQ(System().GetCompletedLevelsInMode(0), 1);
    EXPECT_TRUE(System().Player().ShouldIncreaseIQ());
    EXPECT_TRUE(Services().Played().Contains("t1"));
    System().Player().AddIQ(0);
    ASSERT_TRUE(System().SelectLevel(0, 0));  // replay t1
    System().CompletedLevel();
    EXPECT_EQ(System().GetCompletedLevelsInMode(0), 1);
    EXPECT_FALSE(System().Player().ShouldIncreaseIQ());
    ASSERT_TRUE(System().NextLevel());
    EXPECT_EQ(System().GetLevelName(), "EMC2");
}

TEST_F(ProgressionTest, EverythingPlayedSelectsNothing) {
    for (const char* n : {"t1", "EMC2", "t3", "s1", "s2", "p1"})
        Services().Played().Add(n);
    Build();
    EXPECT_TRUE(System().IsCompleteMode(2));
    EXPECT_FALSE(System().SelectNextUnplayedLevel());
}

TEST_F(ProgressionTest, EnglishOnlyLevelsLeaveOtherLanguages) {
    Build();
    auto* loc = MakeLanguage();
    EXPECT_EQ(System().PlayableLevelsInMode(0), 3);
    loc->SetLanguage("ES");
    EXPECT_EQ(System().LevelModes()[0], (std::vector<int>{0, 2}));
    // Only EMC2 of the four English-only names is in the list: one level leaves, not four.
    EXPECT_EQ(System().PlayableLevelsInMode(0), 2);
    EXPECT_EQ(System().PlayableLevelsInMode(1), 2);
    EXPECT_EQ(System().PlayableLevelsInMode(3), 0);
    EXPECT_EQ(System().LevelModes()[1], (std::vector<int>{3, 4}));  // later modes keep their ranges
    Services().levelList[0] = "renamed";  // only a switch into or out of English rebuilds
    loc->SetLanguage("ZH");
    EXPECT_EQ(System().LevelModes()[0], (std::vector<int>{0, 2}));
    loc->SetLanguage("EN");
    EXPECT_EQ(System().LevelModes()[0], (std::vector<int>{0, 1, 2}));
}

TEST_F(ProgressionTest, ModesUnlockAtTheThresholdOnlyOnTheHomeCheck) {
    Build();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(System().SelectNextUnplayedLevel(0));
        System().CompletedLevel();
    }
    EXPECT_FALSE(System().IsModeUnlocked(1));
    System().CheckModeStatus();
    EXPECT_TRUE(System().IsModeUnlocked(1));
    EXPECT_TRUE(System().IsCreativeUnlocked());
    EXPECT_TRUE(System().HasModeUnlocked());
    EXPECT_TRUE(engine::Preferences::Default().GetInt("Shadow") == 1);
    EXPECT_FALSE(System().IsModeUnlocked(2));  // needs 10
    GameSystem::ResetInstance();
    OpenPreferences();
    ASSERT_TRUE(System().Init());
    EXPECT_TRUE(System().IsModeUnlocked(1));  // stored
}

TEST_F(ProgressionTest, UnlockCountsUserLevelsToo) {
    WriteAsset("Data/mode_data.txt",
               "{A}\nid = 0\nlevels = 1\nunlock = 0\n{B}\nid = 1\nlevels = 1\nunlock = 1\n");
    Build();
    auto* scene = engine::SceneManager::CreateScene("game");
    auto* store = engine::GameObject::CreateIn(*scene, "Store")->AddComponent<OstrilonGame::LevelLoader>();
    store->SetActiveOnlineLevel("abc", "my level", "", "");
    System().CompletedLevel();
    EXPECT_EQ(Corvane::TrackingManager::Sent().back().name, "ugc_completed");
    EXPECT_EQ(System().TotalCompleteCount(), 1);
    System().CheckModeStatus();
    EXPECT_TRUE(System().IsModeUnlocked(1));
    // Winning it again, in this run or after a restart, is no first completion.
    System().CompletedLevel();
    EXPECT_EQ(System().TotalCompleteCount(), 1);
    engine::Destroy(&store->GetGameObject());
    Frames(1);
    auto* next = engine::GameObject::CreateIn(*scene, "Store")->AddComponent<OstrilonGame::LevelLoader>();
    next->SetActiveOnlineLevel("abc", "my level", "", "");
    System().CompletedLevel();
    EXPECT_EQ(System().TotalCompleteCount(), 1);
}

TEST_F(ProgressionTest, SuperMultiplierGivesThreeInEveryTen) {
    Build();
    for (int block = 0; block < 5; ++block) {
        int wins = 0;
        for (int i = 0; i < 10; ++i)
            wins += System().HasSuperMultiplier() ? 1 : 0;
        EXPECT_EQ(wins, 3) << "block " << block;
    }
}

TEST_F(ProgressionTest, ShuffleDrawsFromTheInjectedSource) {
    Build();
    std::vector<std::pair<int, int>> asked;
    System().SetShuffleSource([&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return hi;  // always swap with the last: a fixed, checkable order
    });
    for (int i = 0; i < 10; ++i)
        System().HasSuperMultiplier();
    EXPECT_TRUE(asked.empty());                  // the first block was drawn at Init
    bool first = System().HasSuperMultiplier();  // the eleventh reshuffles
    ASSERT_EQ(asked.size(), 9u);
    EXPECT_EQ(asked.front(), (std::pair<int, int>{0, 9}));
    EXPECT_EQ(asked.back(), (std::pair<int, int>{8, 9}));
    (void)first;
}

TEST_F(ProgressionTest, DailyHintTableBounds) {
    Build();
    EXPECT_EQ(System().GetDailyHint(0), 1);
    EXPECT_EQ(System().GetDailyHint(6), 3);
    EXPECT_EQ(System().GetDailyHint(7), 1);
    EXPECT_EQ(System().GetDailyHint(-1), 1);
    System().SetDailyHint({});
    EXPECT_EQ(System().DailyRewardsCount(), 7);
}

TEST_F(ProgressionTest, NextDailyTimeIsTomorrowNoon) {
    Build();
    Corvane::WallClock::SetStart(*Corvane::WallClock::ParseIso8601("2026-12-23T15:50:00Z"));
    auto next = System().GetNextDailyTime();
    std::time_t t = std::chrono::system_clock::to_time_t(next);
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_EQ(local.tm_hour, 12);
    EXPECT_EQ(local.tm_min, 0);
    auto span = std::chrono::duration_cast<std::chrono::hours>(System().GetNextDailyTimeSpan()).count();
    EXPECT_GT(span, 0);
    EXPECT_LE(span, 48);
}

TEST_F(ProgressionTest, ReviewIsDueOnceAtTheRateLevelAcrossRestarts) {
    Services().levelList = {"a", "b", "c", "d", "e", "f", "g"};
    WriteAsset("Data/mode_data.txt", "{A}\nid = 0\nlevels = 7\nunlock = 0\n");
    Build();
    ASSERT_TRUE(System().SelectLevel(0, 3));
    EXPECT_FALSE(System().ShouldShowReview());  // level 4 of rate level 5: not due
    EXPECT_FALSE(System().ShouldShowReview());
    GameSystem::ResetInstance();
    Build();
    ASSERT_TRUE(System().SelectLevel(0, 4));
    EXPECT_TRUE(System().ShouldShowReview());
    EXPECT_FALSE(System().ShouldShowReview());
    GameSystem::ResetInstance();
    Build();
    ASSERT_TRUE(System().SelectLevel(0, 4));
    EXPECT_FALSE(System().ShouldShowReview());
}

TEST_F(ProgressionTest, LevelDataLookups) {
    Build();
    std::string scene;
    std::optional<std::string> data;
    System().GetLevelData("t1", scene, data);
    EXPECT_EQ(scene, "tricky_scene_v2");  // a later item replaces an earlier one
    EXPECT_FALSE(data);
    System().GetLevelData("unknown", scene, data);
    EXPECT_EQ(scene, "unknown");
    EXPECT_FALSE(data);
}

TEST_F(ProgressionTest, EmptyListsAndBadDataFiles) {
    Build();
    gametest::LogCapture log;
    System().GenerateLevelList({});
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "Something Wrong with the Level List"));
    EXPECT_EQ(System().LevelModes().size(), 3u);  // kept
    GameSystem::ResetInstance();
    WriteAsset("Data/mode_data.txt", "{A}\nid = 1\nlevels = 1\nunlock = 0\n");
    EXPECT_FALSE(System().Init());
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "\"id\" is 1 but the mode is at position 0"));
    WriteAsset("Data/mode_data.txt", "{A}\nid = 0\nlevels = many\nunlock = 0\n");
    EXPECT_FALSE(System().Init());
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "\"levels\" is not an integer"));
}

}  // namespace

TEST_F(ProgressionTest, WordListBuiltAtStartUpRefusesNamesAsTheServerDoes) {
    WriteAsset("Data/dirty_words", "bad\nvery bad");
    Build();
    EXPECT_TRUE(System().HasDirtyWords("Bad level"));
    EXPECT_TRUE(System().HasDirtyWords("b4d tower"));  // leet spelling, as the server reads it
    EXPECT_TRUE(System().HasDirtyWords("very bad"));
    EXPECT_FALSE(System().HasDirtyWords("badminton"));
    EXPECT_FALSE(System().HasDirtyWords(""));
}
