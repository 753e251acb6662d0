// The engine-free progression and daily table: lists, completion, selection, unlocks, without a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/model/daily_table.h"
#include "game/model/progression.h"

namespace {

using OstrilonGame::DailyTable;
using OstrilonGame::ModeData;
using OstrilonGame::Progression;

const std::vector<ModeData> MODES{{"Tricky", 0, "", 3, 0}, {"Shadow", 1, "", 2, 2}, {"Pieces", 2, "", 2, 4}};
// Pieces' second place lies beyond the list.
const std::vector<std::string> LIST{"t1", "EMC2", "t3", "s1", "s2", "p1"};

Progression Built(std::vector<int> played, std::vector<std::string> skipped = {}) {
    Progression p;
    p.Build(
        MODES, LIST,
        [&](int place) { return std::find(played.begin(), played.end(), place) != played.end(); },
        [&](const std::string& name) {
            return std::find(skipped.begin(), skipped.end(), name) != skipped.end();
        });
    return p;
}

TEST(ProgressionModelTest, BuildSplitsTheListByModePlayedFirstAndSkipsLeftOutNames) {
    Progression p = Built({2, 4}, {"EMC2"});
    EXPECT_EQ(p.ModeLists(), (std::vector<std::vector<int>>{{2, 0}, {4, 3}, {5}}));
    EXPECT_EQ(p.CompletedInMode(0), 1);
    EXPECT_EQ(p.CompletedInMode(1), 1);
    EXPECT_EQ(p.CompletedInMode(2), 0);
    EXPECT_EQ(p.CompletedInMode(3), 0);  // no such mode
    EXPECT_EQ(p.CompletedNames(), (std::vector<std::string>{"t3", "s2"}));
    EXPECT_FALSE(p.IsModeComplete(0));
    // A rebuild replaces everything but the selection.
    ASSERT_EQ(p.Select(1, 1), 3);
    p.Build(MODES, LIST, nullptr, nullptr);
    EXPECT_EQ(p.CompletedCount(), 0);
    EXPECT_EQ(p.ModeLists()[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(p.CurrentMode(), 1);
}

TEST(ProgressionModelTest, CompletingCountsOnceAndOnlyInTheCurrentMode) {
    Progression p = Built({});
    EXPECT_TRUE(p.Complete("t1"));  // nothing selected: the name counts, no mode does
    EXPECT_EQ(p.CompletedInMode(0), 0);
    ASSERT_EQ(p.SelectNextUnplayed(1), 3);
    EXPECT_TRUE(p.Complete("s1"));
    EXPECT_FALSE(p.Complete("s1"));
    EXPECT_EQ(p.CompletedInMode(1), 1);
    EXPECT_EQ(p.CompletedCount(), 2);
    EXPECT_EQ(p.Next(), 4);
    EXPECT_TRUE(p.Complete("s2"));
    EXPECT_TRUE(p.IsModeComplete(1));
    EXPECT_EQ(p.Next(), std::nullopt);  // the mode is done
}

TEST(ProgressionModelTest, SelectionOutOfRangeKeepsTheCurrentLevel) {
    Progression p = Built({0, 1, 2});
    EXPECT_EQ(p.Next(), std::nullopt);     // nothing selected yet
    EXPECT_EQ(p.SelectNextUnplayed(), 3);  // the first mode is complete: the second's first level
    EXPECT_EQ(p.CurrentMode(), 1);
    EXPECT_EQ(p.CurrentLevelIndex(), 0);
    for (auto [mode, index] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, 3}, {2, 1}, {1, -1}})
        EXPECT_EQ(p.Select(mode, index), std::nullopt) << mode << "," << index;
    EXPECT_EQ(p.CurrentMode(), 1);
    EXPECT_EQ(p.SelectNextUnplayed(0), std::nullopt);
    EXPECT_EQ(p.SelectByName(LIST, "p1"), 5);
    EXPECT_EQ(p.CurrentMode(), 2);
    EXPECT_EQ(p.SelectByName(LIST, "nowhere"), std::nullopt);
    EXPECT_EQ(Progression().SelectNextUnplayed(), std::nullopt);
}

TEST(ProgressionModelTest, ModesUnlockOnceAtTheirThreshold) {
    Progression p;
    p.LoadUnlocks(MODES, [](const ModeData& m) { return m.name == "Pieces"; });
    EXPECT_TRUE(p.IsModeUnlocked(0));  // the first mode always
    EXPECT_FALSE(p.IsModeUnlocked(1));
    EXPECT_TRUE(p.IsModeUnlocked(2));
    EXPECT_FALSE(p.IsModeUnlocked(3));
    EXPECT_EQ(p.UnlockReached(MODES, 1), std::vector<int>{});
    EXPECT_EQ(p.UnlockReached(MODES, 2), std::vector<int>{1});
    EXPECT_EQ(p.UnlockReached(MODES, 9), std::vector<int>{});
    EXPECT_TRUE(p.IsModeUnlocked(1));
    Progression fresh;
    fresh.LoadUnlocks(MODES, nullptr);
    EXPECT_EQ(fresh.UnlockReached(MODES, 4), (std::vector<int>{1, 2}));
}

TEST(DailyTableTest, DaysOutsideTheTableGiveOneHintAndAnEmptyTableChangesNothing) {
    DailyTable table;
    EXPECT_EQ(table.Count(), 7);
    for (auto [day, hints] : std::vector<std::pair<int, int>>{{-1, 1}, {0, 1}, {3, 2}, {6, 3}, {7, 1}})
        EXPECT_EQ(table.HintsOn(day), hints) << day;
    table.Set({});
    EXPECT_EQ(table.Count(), 7);
    table.Set({5, 9});
    EXPECT_EQ(table.HintsOn(1), 9);
    EXPECT_EQ(table.HintsOn(2), 1);
}

TEST(DailyTableTest, TheNextOpeningIsTomorrowAtNoonLocalTime) {
    using namespace std::chrono;
    for (int hour : {0, 11, 12, 23}) {
        std::tm start{};
        start.tm_year = 126;
        start.tm_mon = 11;
        start.tm_mday = 31;  // the year ends: tomorrow is in the next one
        start.tm_hour = hour;
        start.tm_min = 30;
        start.tm_isdst = -1;
        const auto now = system_clock::from_time_t(std::mktime(&start)) + milliseconds(250);
        const auto next = DailyTable::NextOpening(now);
        const std::time_t t = system_clock::to_time_t(time_point_cast<seconds>(next));
        std::tm local{};
        localtime_r(&t, &local);
        EXPECT_EQ(local.tm_year, 127) << hour;
        EXPECT_EQ(local.tm_mon, 0);
        EXPECT_EQ(local.tm_mday, 1);
        EXPECT_EQ(local.tm_hour, 12);
        EXPECT_EQ(local.tm_min, 0);
        EXPECT_EQ(local.tm_sec, 0);
        EXPECT_EQ(next - time_point_cast<seconds>(next), milliseconds(250));
    }
}

}  // namespace
