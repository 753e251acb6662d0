// The kept browse orders against a plain sort of the same rows, with builds, upserts and counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "server/browse_index.h"

namespace {

namespace fs = std::filesystem;
using server::LevelSort;

class BrowseIndexTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("browse-index-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        std::string error;
        storage = server::OpenStorage("sqlite:" + (dir / "s.sqlite").string(), 2, &error);
        ASSERT_TRUE(storage) << error;
    }
    void TearDown() override {
        storage.reset();
        fs::remove_all(dir);
    }
    void Insert(const std::string& id, int32_t minBuild, int64_t createdAt,
                const std::string& category = "protect") {
        server::LevelRecord level;
        level.id = id;
        level.category = category;
        level.minBuild = minBuild;
        level.createdAt = level.updatedAt = createdAt;
        ASSERT_TRUE(storage->InsertLevel(level));
    }
    // The page by sorting every qualifying row, the way browse answered before the index.
    std::vector<std::string> Sorted(LevelSort sort, int32_t minBuild, int64_t offset, int64_t count) {
        std::vector<server::LevelStatsRow> rows;
        for (auto& row : storage->AllLevelStats())
            if (row.category == "protect" && row.minBuild <= minBuild) rows.push_back(row);
        auto key = [&](const server::LevelStatsRow& r) {
            double popular = sort == LevelSort::POPULAR ? server::Popularity(r, now) : 0;
            // Popular ties fall to the votes that count toward popular, the vote order to every vote.
            int64_t votes = sort == LevelSort::TIME      ? 0
                            : sort == LevelSort::POPULAR ? r.popularVotes
                                                         : r.votes;
            return std::make_tuple(-popular, -votes, -r.createdAt);
        };
        std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            if (key(a) != key(b)) return key(a) < key(b);
            return sort == LevelSort::TIME ? a.id > b.id : a.id < b.id;
        });
        std::vector<std::string> ids;
        for (int64_t i = offset; i < offset + count && i < int64_t(rows.size()); ++i)
            ids.push_back(rows[size_t(i)].id);
        return ids;
    }

    fs::path dir;
    std::unique_ptr<server::Storage> storage;
    int64_t now = 1700000000000LL + 3 * 86400000LL;
};

TEST_F(BrowseIndexTest, PagesMatchAFullSortForEveryOrderBuildAndOffset) {
    std::mt19937 random(7);
    std::vector<server::PlayInput> plays;
    std::vector<server::VoteInput> votes;
    for (int i = 0; i < 300; ++i) {
        std::string id = "level" + std::to_string(i);
        // Some levels share a creation time, so the ties fall to votes and ids.
        Insert(id, int32_t(random() % 4), 1700000000000LL + int64_t(random() % 100) * 3600000LL);
        for (int p = 0; p < int(random() % 6); ++p) {
            std::string player = "p" + std::to_string(p);
            plays.push_back({id, player, random() % 2 == 0, 1});
            if (random() % 3 == 0) votes.push_back({id, player, 2});
        }
    }
    Insert("other0", 0, 1700000000000LL, "other");
    storage->RecordPlays(plays);
    storage->VoteMany(votes);
    server::BrowseIndex index(*storage, false);
    index.Refresh();
    // The index scores popularity when it rebuilds; the reference uses the same moment closely
    // enough (the age term moves by a millionth in a second).
    now = std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::system_clock::now().time_since_epoch())
              .count();
    for (LevelSort sort : {LevelSort::POPULAR, LevelSort::TIME, LevelSort::VOTE})
        for (int32_t build : {0, 1, 3, 100})
            for (int64_t offset : {0, 10, 95, 290, 400}) {
                SCOPED_TRACE(testing::Message() << int(sort) << " build " << build << " offset " << offset);
                auto slice = index.Page("protect", sort, build, offset, 10);
                EXPECT_EQ(slice.ids, Sorted(sort, build, offset, 10));
                EXPECT_EQ(slice.total, int64_t(Sorted(sort, build, 0, 1000).size()));
            }
    // A count of none gives the total alone, with or without a build filter.
    for (int32_t build : {1, 100}) {
        auto counted = index.Page("protect", LevelSort::TIME, build, 0, 0);
        EXPECT_TRUE(counted.ids.empty());
        EXPECT_EQ(counted.total, int64_t(Sorted(LevelSort::TIME, build, 0, 1000).size()));
    }
    EXPECT_EQ(index.Page("other", LevelSort::TIME, 0, 0, 10).ids, std::vector<std::string>{"other0"});
    EXPECT_TRUE(index.Page("nothing", LevelSort::TIME, 0, 0, 10).ids.empty());
}

TEST_F(BrowseIndexTest, UpsertsShowAtOnceAndBuildKeysCollapseEqualQueries) {
    Insert("old", 2, 1000);
    Insert("older", 5, 500);
    server::BrowseIndex index(*storage, false);
    index.Refresh();
    EXPECT_EQ(index.BuildKey("protect", 1), std::nullopt);
    EXPECT_EQ(index.BuildKey("protect", 4), 2);
    EXPECT_EQ(index.BuildKey("protect", 1000), 5);
    EXPECT_EQ(index.BuildKey("other", 1000), std::nullopt);
    // A new level goes in at its place in every order; a changed build moves it between filters.
    Insert("new", 3, 2000);
    index.Upsert({"new", "protect", 3, 2000});
    EXPECT_EQ(index.Page("protect", LevelSort::TIME, 5, 0, 10).ids,
              (std::vector<std::string>{"new", "old", "older"}));
    EXPECT_EQ(index.BuildKey("protect", 4), 3);
    index.Upsert({"older", "protect", 1, 500});
    auto slice = index.Page("protect", LevelSort::TIME, 2, 0, 10);
    EXPECT_EQ(slice.ids, (std::vector<std::string>{"old", "older"}));
    EXPECT_EQ(slice.total, 2);
    EXPECT_EQ(index.BuildKey("protect", 4), 3);
    EXPECT_EQ(index.BuildKey("protect", 1), 1);
    // A rebuild reads the same from the database (the build change is stored by the caller's update
    // in real use; here it is not, so the rebuild puts it back).
    index.Refresh();
    EXPECT_EQ(index.Page("protect", LevelSort::TIME, 2, 0, 10).ids, std::vector<std::string>{"old"});
}

}  // namespace
