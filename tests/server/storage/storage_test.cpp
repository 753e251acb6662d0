// Storage: migrations apply once, data survives reopening, votes and group commits count exactly.
#include <gtest/gtest.h>

#include <filesystem>

#include "server/ids.h"
#include "server/storage/sql_connection.h"
#include "server/storage/storage.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

class StorageTest : public ServerTest {
protected:
    std::unique_ptr<server::Storage> Reopen() {
        std::string error;
        auto storage = server::OpenStorage(settings.db, 2, &error);
        EXPECT_TRUE(storage) << error;
        return storage;
    }
    server::LevelRecord Level(const std::string& id) {
        server::LevelRecord level;
        level.id = id;
        level.category = "protect";
        level.externalUserId = "fb_1";
        level.name = "L";
        level.data = "MAowIDAgMAo=";
        level.minBuild = 3;
        level.createdAt = level.updatedAt = 1000;
        return level;
    }
};

TEST_P(StorageTest, MigrationsApplyOnceAndDataSurvivesReopening) {
    {
        auto storage = Reopen();
        EXPECT_EQ(storage->SchemaVersion(), 1);
        ASSERT_TRUE(storage->InsertLevel(Level("Lvl1")));
        EXPECT_FALSE(storage->InsertLevel(Level("Lvl1")));
    }
    auto again = Reopen();
    EXPECT_EQ(again->SchemaVersion(), 1);
    auto level = again->GetLevel("Lvl1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->minBuild, 3);
    EXPECT_EQ(level->voteCount, 0);
}

TEST_P(StorageTest, GroupCommitCountsEachVoterOnce) {
    auto storage = Reopen();
    ASSERT_TRUE(storage->InsertLevel(Level("A")));
    ASSERT_TRUE(storage->InsertLevel(Level("B")));
    std::vector<server::VoteInput> votes = {
        {"B", "fb_1", 1}, {"A", "fb_1", 1}, {"A", "fb_1", 1}, {"A", "fb_2", 1}, {"Nope", "fb_1", 1}};
    auto outcomes = storage->VoteMany(votes);
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes[0].result, server::VoteResult::COUNTED);
    EXPECT_EQ(outcomes[1].result, server::VoteResult::COUNTED);
    EXPECT_EQ(outcomes[2].result, server::VoteResult::REPEATED);
    EXPECT_EQ(outcomes[3].result, server::VoteResult::COUNTED);
    EXPECT_EQ(outcomes[3].voteCount, 2);
    EXPECT_EQ(outcomes[4].result, server::VoteResult::NO_LEVEL);
    EXPECT_EQ(storage->GetLevel("A")->voteCount, 2);
    EXPECT_EQ(storage->GetLevel("B")->voteCount, 1);
}

OSTRILON_SERVER_SUITE(StorageTest);

}  // namespace
}  // namespace server_test
