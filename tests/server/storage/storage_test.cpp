// Storage: migrations apply once, data survives reopening, votes and group commits count exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "server/ids.h"
#include "server/storage/sql_connection.h"
#include "server/storage/storage.h"
#include "server/vote_batcher.h"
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
        level.externalUserId = "fb_author";
        level.name = "L";
        level.data = "MAowIDAgMAo=";
        level.minBuild = 3;
        level.createdAt = level.updatedAt = 1000;
        return level;
    }
    // Votes count only from players who played: every voter fb_0 .. fb_(count-1) plays each level.
    static void PlayAll(server::Storage& storage, const std::vector<std::string>& levels, int count) {
        std::vector<server::PlayInput> plays;
        for (const std::string& level : levels)
            for (int i = 0; i < count; ++i)
                plays.push_back({level, "fb_" + std::to_string(i), false, 1});
        storage.RecordPlays(plays);
    }
};

// Servers started together on a fresh database all find the schema ready: ten rounds of three.
TEST_P(StorageTest, SimultaneousStartsOnAFreshDatabaseAllSucceed) {
    if (GetParam() == Backend::SQLITE) GTEST_SKIP() << "several servers share only a PostgreSQL database";
    for (int round = 0; round < 10; ++round) {
        std::string schema = pgSchema + "_f" + std::to_string(round);
        server::OpenPostgresConnection(pgBaseUrl)->ExecScript("CREATE SCHEMA " + schema);
        std::string url = pgBaseUrl + (pgBaseUrl.find('?') == std::string::npos ? "?" : "&") +
                          "options=-csearch_path%3D" + schema;
        std::atomic<int> waiting{3};
        std::vector<std::string> errors(3);
        std::vector<int> versions(3, -1);
        std::vector<std::thread> starts;
        for (int i = 0; i < 3; ++i)
            starts.emplace_back([&, i] {
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                    std::this_thread::yield();
                try {
                    auto storage = server::OpenStorage(url, 1, &errors[i]);
                    if (storage) versions[i] = storage->SchemaVersion();
                } catch (const std::exception& e) {
                    errors[i] = e.what();
                }
            });
        for (auto& start : starts)
            start.join();
        server::OpenPostgresConnection(pgBaseUrl)->ExecScript("DROP SCHEMA " + schema + " CASCADE");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(versions[i], 8) << "round " << round << ", server " << i << ": " << errors[i];
    }
}

// The WAL file's size once the checkpoint thread has had up to 10 s to cut it.
uintmax_t WalSizeOnceCut(const std::string& wal) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::file_size(wal) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::file_size(wal);
}

// The SQLite WAL is not left long once writes pause: it is copied back and cut to nothing (it is
// never cut in the middle of writes, where freeing a long file stalled them), and what was written
// reads back.
TEST_P(StorageTest, SqliteWalIsTruncatedOnceWritesPause) {
    if (GetParam() != Backend::SQLITE) GTEST_SKIP() << "the WAL file is SQLite's";
    auto storage = Reopen();
    std::string wal = settings.db.substr(std::string("sqlite:").size()) + "-wal";
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(storage->InsertLevel(Level("Wal" + std::to_string(i))));
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    EXPECT_EQ(WalSizeOnceCut(wal), 0u);
    ASSERT_TRUE(storage->GetLevel("Wal199"));
    storage.reset();
    EXPECT_TRUE(Reopen()->GetLevel("Wal0"));
}

// A reader of another process that holds the WAL keeps it from being cut, but the attempts wait for
// it only briefly: writes go on at once meanwhile (they wait for each attempt), and once the reader
// is done the WAL is cut. The pauses in writes are counted on a clock the test steps.
TEST_P(StorageTest, SqliteWalTruncationWaitsOutAReaderWithoutHoldingUpWrites) {
    if (GetParam() != Backend::SQLITE) GTEST_SKIP() << "the WAL file is SQLite's";
    server::ManualClock clock;
    std::string error;
    auto storage = server::OpenStorage(settings.db, 2, &error, 0, clock);
    ASSERT_TRUE(storage) << error;
    // Steps the clock a second at a time (the checkpointer looks ten times a second) until `done`.
    auto stepUntil = [&clock](const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            clock.Advance(std::chrono::seconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    };
    std::string path = settings.db.substr(std::string("sqlite:").size());
    ASSERT_TRUE(storage->InsertLevel(Level("Before")));
    auto reader = server::OpenSqliteConnection(path);
    reader->ExecScript("BEGIN");
    reader->Exec("t_read", "SELECT COUNT(*) FROM levels", {});
    ASSERT_TRUE(storage->InsertLevel(Level("During")));
    // Several attempts to cut the WAL, each refused while the reader holds it.
    ASSERT_TRUE(stepUntil([&] { return storage->WalTruncateAttempts() >= 3; }))
        << storage->WalTruncateAttempts();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(storage->InsertLevel(Level("Late" + std::to_string(i))));
    // Waiting out the reader's 5 s busy time-out on any of the twenty writes would take far longer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
    EXPECT_GT(std::filesystem::file_size(path + "-wal"), 0u);
    reader->ExecScript("COMMIT");
    reader.reset();
    EXPECT_TRUE(stepUntil([&] { return std::filesystem::file_size(path + "-wal") == 0; }))
        << storage->WalTruncateAttempts() << " attempts, WAL " << std::filesystem::file_size(path + "-wal");
    EXPECT_TRUE(storage->GetLevel("Late19"));
}

// A vote lifts the popular order only when its voter had three plays a day old (of others' levels:
// an author's own plays are not recorded, so an author cannot vote for their level).
TEST_P(StorageTest, OnlyVotersWithThreeDayOldPlaysCountTowardPopular) {
    auto storage = Reopen();
    for (const char* id : {"A", "B", "C", "D"})
        ASSERT_TRUE(storage->InsertLevel(Level(id)));
    const int64_t now = 100 * 86400, dayAgo = now - 86400, fresh = now - 86399;
    struct Voter {
        const char* id;
        std::vector<int64_t> earlierPlays;  // of B, C, D
        bool counts;
    };
    const Voter voters[] = {{"fb_old", {dayAgo, dayAgo, dayAgo - 5}, true},
                            {"fb_fresh", {fresh, fresh, dayAgo}, false},
                            {"fb_two", {dayAgo, dayAgo}, false},
                            {"fb_none", {}, false}};
    std::vector<server::PlayInput> plays;
    for (const Voter& v : voters) {
        for (size_t i = 0; i < v.earlierPlays.size(); ++i)
            plays.push_back({std::string(1, char('B' + i)), v.id, false, v.earlierPlays[i]});
        plays.push_back({"A", v.id, false, now});
    }
    plays.push_back({"A", "fb_author", true, dayAgo});  // the author's own play is not recorded
    storage->RecordPlays(plays);
    std::vector<server::VoteInput> votes;
    for (const Voter& v : voters)
        votes.push_back({"A", v.id, now});
    votes.push_back({"A", "fb_author", now});
    auto outcomes = storage->VoteMany(votes);
    ASSERT_EQ(outcomes.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(outcomes[i].result, server::VoteResult::COUNTED) << voters[i].id;
    EXPECT_EQ(outcomes[4].result, server::VoteResult::NOT_PLAYED);
    auto level = storage->GetLevel("A");
    EXPECT_EQ(level->plays, 4);
    EXPECT_EQ(level->completions, 0);
    EXPECT_EQ(level->voteCount, 4);
    EXPECT_EQ(level->popularVotes, 1);
    // Plays follow the same rule: only fb_old's play of A (made after three a day old) counts.
    EXPECT_EQ(level->popularPlays, 1);
    storage->RecordPlays({{"A", "fb_old", true, now}, {"A", "fb_fresh", true, now}});
    level = storage->GetLevel("A");
    EXPECT_EQ(level->completions, 2);
    EXPECT_EQ(level->popularCompletions, 1);
}

TEST_P(StorageTest, MigrationsApplyOnceAndDataSurvivesReopening) {
    {
        auto storage = Reopen();
        EXPECT_EQ(storage->SchemaVersion(), 8);
        ASSERT_TRUE(storage->InsertLevel(Level("Lvl1")));
        EXPECT_FALSE(storage->InsertLevel(Level("Lvl1")));
    }
    auto again = Reopen();
    EXPECT_EQ(again->SchemaVersion(), 8);
    auto level = again->GetLevel("Lvl1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->minBuild, 3);
    EXPECT_EQ(level->voteCount, 0);
}

TEST_P(StorageTest, GroupCommitCountsEachVoterOnce) {
    auto storage = Reopen();
    ASSERT_TRUE(storage->InsertLevel(Level("A")));
    ASSERT_TRUE(storage->InsertLevel(Level("B")));
    PlayAll(*storage, {"A", "B", "Nope"}, 5);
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
    // Each answer carries the count right after its own vote, continuing from the stored count.
    EXPECT_EQ(outcomes[0].voteCount, 1);
    EXPECT_EQ(outcomes[1].voteCount, 1);
    EXPECT_EQ(outcomes[2].voteCount, 1);

    auto next = storage->VoteMany({{"A", "fb_4", 2}, {"A", "fb_1", 2}, {"A", "fb_3", 2}, {"B", "fb_1", 2}});
    ASSERT_EQ(next.size(), 4u);
    struct Expected {
        server::VoteResult result;
        int32_t count;
    };
    // In (level, voter) order: A fb_1 repeats (2), fb_3 counts (3), fb_4 counts (4); B fb_1 repeats.
    const Expected expected[] = {{server::VoteResult::COUNTED, 4},
                                 {server::VoteResult::REPEATED, 2},
                                 {server::VoteResult::COUNTED, 3},
                                 {server::VoteResult::REPEATED, 1}};
    for (size_t i = 0; i < next.size(); ++i) {
        EXPECT_EQ(next[i].result, expected[i].result) << i;
        EXPECT_EQ(next[i].voteCount, expected[i].count) << i;
    }
    EXPECT_EQ(Reopen()->GetLevel("A")->voteCount, 4);
    // A voter without a play is refused, also beside a counted vote and a repeat of itself.
    auto unplayed = storage->VoteMany({{"A", "fb_9", 3}, {"B", "fb_2", 3}, {"A", "fb_9", 3}});
    ASSERT_EQ(unplayed.size(), 3u);
    EXPECT_EQ(unplayed[0].result, server::VoteResult::NOT_PLAYED);
    EXPECT_EQ(unplayed[0].voteCount, 4);
    EXPECT_EQ(unplayed[1].result, server::VoteResult::COUNTED);
    EXPECT_EQ(unplayed[1].voteCount, 2);
    EXPECT_EQ(unplayed[2].result, server::VoteResult::NOT_PLAYED);
    EXPECT_EQ(storage->GetLevel("A")->voteCount, 4);
}

// Pipelined batches (PostgreSQL with vote connections) mean what VoteMany means: each batch sees the
// ones sent before it as committed; a batch the database refuses fails alone; a connection that
// breaks with batches under way fails those and the pipeline carries on over a new one.
TEST_P(StorageTest, PipelinedBatchesCountLikeBatchesOneByOne) {
    std::string error;
    auto storage = server::OpenStorage(settings.db, 1, &error, 1);
    ASSERT_TRUE(storage) << error;
    auto pipeline = storage->OpenVotePipeline();
    if (GetParam() == Backend::SQLITE) {
        EXPECT_FALSE(pipeline) << "SQLite has one writer and nothing to pipeline";
        return;
    }
    ASSERT_TRUE(pipeline);
    ASSERT_TRUE(storage->InsertLevel(Level("A")));
    ASSERT_TRUE(storage->InsertLevel(Level("B")));
    PlayAll(*storage, {"A", "B"}, 4);
    using R = server::VoteResult;
    struct Case {
        std::vector<server::VoteInput> votes;
        std::vector<std::pair<R, int32_t>> expected;
    };
    const std::vector<Case> cases = {
        {{{"A", "fb_1", 1}, {"B", "fb_1", 1}, {"A", "fb_1", 1}},
         {{R::COUNTED, 1}, {R::COUNTED, 1}, {R::REPEATED, 1}}},
        {{{"A", "fb_2", 1}, {"A", "fb_1", 1}, {"Nope", "fb_1", 1}},
         {{R::COUNTED, 2}, {R::REPEATED, 1}, {R::NO_LEVEL, 0}}},
        {{{"A", "fb_9", 1}, {"A", "fb_3", 1}}, {{R::NOT_PLAYED, 3}, {R::COUNTED, 3}}},
    };
    for (const Case& c : cases)
        pipeline->Send(c.votes);
    for (size_t n = 0; n < cases.size(); ++n) {
        auto outcomes = pipeline->Receive();
        ASSERT_EQ(outcomes.size(), cases[n].expected.size()) << n;
        for (size_t i = 0; i < outcomes.size(); ++i) {
            EXPECT_EQ(outcomes[i].result, cases[n].expected[i].first) << n << "/" << i;
            EXPECT_EQ(outcomes[i].voteCount, cases[n].expected[i].second) << n << "/" << i;
        }
    }
    EXPECT_EQ(storage->GetLevel("A")->voteCount, 3);

    // Text that is not UTF-8 is refused by the database: that batch fails, the next one counts.
    pipeline->Send({{"B", std::string("fb_\xff"), 1}});
    pipeline->Send({{"B", "fb_2", 1}});
    EXPECT_THROW(pipeline->Receive(), server::StorageError);
    auto next = pipeline->Receive();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].result, R::COUNTED);
    EXPECT_EQ(next[0].voteCount, 2);

    // The pipeline's connection is ended from outside while a batch is under way.
    auto admin = server::OpenPostgresConnection(settings.db);
    auto pid = admin->Exec("pid",
                           "SELECT pid FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND "
                           "query LIKE 'WITH v AS%' ORDER BY backend_start DESC LIMIT 1",
                           {});
    ASSERT_EQ(pid.rows.size(), 1u);
    admin->Exec("kill", "SELECT pg_terminate_backend($1::int, 5000)", {*pid.rows[0][0]});
    try {
        pipeline->Send({{"B", "fb_3", 1}});
        EXPECT_THROW(pipeline->Receive(), server::StorageError);
    } catch (const server::StorageError&) {
        // the broken connection may already refuse the send
    }
    pipeline->Send({{"B", "fb_3", 1}});
    auto after = pipeline->Receive();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].result, R::COUNTED);
    EXPECT_EQ(storage->GetLevel("B")->voteCount, 3);
}

// Leases of a rate-limit bucket: at most what the bucket holds, whole tokens only, refilled with
// time; unspent tokens go back, never above the burst.
TEST_P(StorageTest, RateLeasesTakeAtMostTheBucketAndGiveBackUpToTheBurst) {
    auto storage = Reopen();
    const int64_t t0 = 1'000'000;
    struct Step {
        int want;
        int64_t atMs;
        int granted;
    };
    // Burst 10, 60 a minute (one per second).
    const Step steps[] = {
        {4, t0, 4},           // a new bucket starts full
        {4, t0, 4},           // 2 left
        {4, t0, 2},           // what is left, not more
        {1, t0, 0},           // empty
        {3, t0 + 1500, 1},    // 1.5 refilled: one whole token
        {3, t0 + 2000, 1},    // 0.5 + 0.5
        {1, t0 - 5000, 0},    // a clock that went back refills nothing
        {20, t0 + 60000, 10}  // a minute later, full again: the burst at most
    };
    for (const Step& step : steps)
        EXPECT_EQ(storage->LeaseRateTokens("k", 60, 10, step.want, step.atMs), step.granted)
            << "want " << step.want << " at +" << (step.atMs - t0);
    storage->ReturnRateTokens({{"k", 3, 10}, {"other", 5, 10}});  // "other" has no bucket: nothing
    EXPECT_EQ(storage->LeaseRateTokens("k", 60, 10, 10, t0 + 60000), 3);
    storage->ReturnRateTokens({{"k", 30, 10}});
    EXPECT_EQ(storage->LeaseRateTokens("k", 60, 10, 20, t0 + 60000), 10);
    EXPECT_FALSE(storage->TakeRateToken("k", 60, 10, false, t0 + 60000));
    EXPECT_EQ(storage->LeaseRateTokens("other", 60, 10, 20, t0 + 60000), 10);
}

TEST_P(StorageTest, SessionsExpireAndEndWithThePassword) {
    auto storage = Reopen();
    server::SocialUser user{"1001", "Ann", "CODE2345", 10};
    ASSERT_TRUE(storage->CreateSocialUser(user, "hash-1"));
    EXPECT_FALSE(storage->CreateSocialUser(user, "hash-2"));                        // the id is taken
    EXPECT_FALSE(storage->CreateSocialUser({"1002", "Ann", "CODE2345", 10}, "h"));  // so is the code
    ASSERT_TRUE(storage->CreateSocialUser({"1003", "Ann", "CODE3456", 20}, "hash-3"));
    auto named = storage->SocialAccountsByName("Ann", 4);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].user.id, "1001");  // oldest first: the first to take the name
    EXPECT_EQ(named[1].passwordHash, "hash-3");
    storage->AddSocialToken("live", "1001", 100, 200);
    storage->AddSocialToken("other", "1001", 100, 200);
    EXPECT_EQ(storage->SocialUserByToken("live", 199)->id, "1001");
    EXPECT_FALSE(storage->SocialUserByToken("live", 200));  // expired
    EXPECT_TRUE(storage->RevokeSocialToken("live"));
    EXPECT_FALSE(storage->RevokeSocialToken("live"));
    EXPECT_FALSE(storage->SocialUserByToken("live", 150));
    EXPECT_TRUE(storage->SocialUserByToken("other", 150));
    storage->SetSocialPassword("1001", "hash-new", 150);
    EXPECT_FALSE(storage->SocialUserByToken("other", 150));
    EXPECT_EQ(storage->SocialAccountById("1001")->passwordHash, "hash-new");
}

// A database made before accounts had passwords: its accounts keep id, name and friend code (they
// cannot log in) and the sessions that anyone could have taken are gone. Its picture addresses, made
// from the address of the server that took the upload, become paths.
TEST_P(StorageTest, AccountsMadeBeforePasswordsAreKeptWithoutTheirSessions) {
    std::string url;
    std::unique_ptr<server::SqlConnection> old;
    if (GetParam() == Backend::SQLITE) {
        url = "sqlite:" + tempDir + "/old.sqlite";
        old = server::OpenSqliteConnection(tempDir + "/old.sqlite");
    } else {
        std::string schema = pgSchema + "_old";
        server::OpenPostgresConnection(pgBaseUrl)->ExecScript("CREATE SCHEMA " + schema);
        url = pgBaseUrl + (pgBaseUrl.find('?') == std::string::npos ? "?" : "&") +
              "options=-csearch_path%3D" + schema;
        old = server::OpenPostgresConnection(url);
    }
    old->ExecScript(
        "CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL);"
        "INSERT INTO schema_migrations VALUES (1, 0);"
        "CREATE TABLE social_users (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, friend_code TEXT NOT "
        "NULL "
        "UNIQUE, created_at BIGINT NOT NULL);"
        "CREATE TABLE social_tokens (token TEXT PRIMARY KEY, user_id TEXT NOT NULL, created_at BIGINT NOT "
        "NULL);"
        "INSERT INTO social_users VALUES ('1001', 'Ann', 'CODE2345', 5);"
        "INSERT INTO social_tokens VALUES ('plain-token', '1001', 5);"
        "CREATE TABLE levels (id TEXT PRIMARY KEY, img_url TEXT NOT NULL, external_user_id TEXT NOT NULL);"
        "INSERT INTO levels VALUES ('Lvl1', 'http://10.0.0.5:8787/pictures/Lvl1.jpg', 'fb_7'),"
        " ('Lvl2', '', 'fb_1001'), ('Lvl3', 'https://cdn.example/elsewhere.jpg', 'fb_7');"
        "CREATE TABLE level_stats (level_id TEXT PRIMARY KEY, vote_count INTEGER NOT NULL DEFAULT 0,"
        " plays BIGINT NOT NULL DEFAULT 0, completions BIGINT NOT NULL DEFAULT 0);"
        "INSERT INTO level_stats (level_id, vote_count) VALUES ('Lvl1', 1), ('Lvl2', 1), ('Lvl3', 0);"
        "CREATE TABLE votes (level_id TEXT NOT NULL, voter TEXT NOT NULL, created_at BIGINT NOT NULL,"
        " PRIMARY KEY (level_id, voter));"
        "INSERT INTO votes VALUES ('Lvl1', 'fb_1001', 8), ('Lvl2', 'fb_1001', 9);"
        "CREATE TABLE saves (facebook_id TEXT NOT NULL, bundle_id TEXT NOT NULL, data TEXT NOT NULL,"
        " updated_at BIGINT NOT NULL, PRIMARY KEY (facebook_id, bundle_id));"
        "INSERT INTO saves VALUES ('1001', 'game', 'QQ==', 5);");
    old.reset();
    std::string error;
    auto storage = server::OpenStorage(url, 1, &error);
    ASSERT_TRUE(storage) << error;
    EXPECT_EQ(storage->SchemaVersion(), 8);
    auto save = storage->GetSave("1001", "game");  // a save from before versions is version 1
    ASSERT_TRUE(save);
    EXPECT_EQ(save->data, "QQ==");
    EXPECT_EQ(save->version, 1);
    auto account = storage->SocialAccountById("1001");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->user.name, "Ann");
    EXPECT_EQ(account->user.friendCode, "CODE2345");
    EXPECT_EQ(account->passwordHash, "");
    EXPECT_FALSE(storage->SocialUserByToken("plain-token", 6));
    // The name is no longer unique.
    EXPECT_TRUE(storage->CreateSocialUser({"1002", "Ann", "CODE3456", 7}, "hash"));
    auto reopened = GetParam() == Backend::SQLITE ? server::OpenSqliteConnection(tempDir + "/old.sqlite")
                                                  : server::OpenPostgresConnection(url);
    auto rows = reopened->Exec("t_pictures", "SELECT id, img_url FROM levels ORDER BY id", {}).rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "pictures/Lvl1.jpg");
    EXPECT_EQ(rows[1][1], "");
    EXPECT_EQ(rows[2][1], "https://cdn.example/elsewhere.jpg");
    // Votes made before plays were recorded stay on play rows of their own, so they cannot be cast
    // again; they add to no counter.
    auto votes =
        reopened
            ->Exec("t_votes", "SELECT level_id, player, completed, voted_at FROM plays ORDER BY level_id", {})
            .rows;
    // An author's vote for their own level is taken out, with what it added to the count; the other
    // vote stays, but its voter had no plays a day old, so it does not count toward popular.
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(votes[0], (std::vector<std::optional<std::string>>{"Lvl1", "fb_1001", "0", "8"}));
    auto counts =
        reopened
            ->Exec("t_counts",
                   "SELECT level_id, vote_count, popular_votes FROM level_stats ORDER BY level_id", {})
            .rows;
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0], (std::vector<std::optional<std::string>>{"Lvl1", "1", "0"}));
    EXPECT_EQ(counts[1], (std::vector<std::optional<std::string>>{"Lvl2", "0", "0"}));
    reopened.reset();
    if (GetParam() == Backend::POSTGRES) {
        storage.reset();
        server::OpenPostgresConnection(pgBaseUrl)->ExecScript("DROP SCHEMA " + pgSchema + "_old CASCADE");
    }
}

// Answers come after the commit (the stored count has reached the answered one) and Stop answers
// everything submitted before it.
TEST_P(StorageTest, BatcherAnswersEveryVoteAfterItsCommit) {
    auto storage = Reopen();
    ASSERT_TRUE(storage->InsertLevel(Level("A")));
    ASSERT_TRUE(storage->InsertLevel(Level("B")));
    PlayAll(*storage, {"A", "B"}, 25);
    std::atomic<int> answered{0}, counted{0}, notCommitted{0};
    {
        server::VoteBatcher batcher(*storage, 2, 16);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i) {
                    std::string level = (i + t) % 2 ? "A" : "B";
                    batcher.Submit({level, "fb_" + std::to_string(i % 25), 1},
                                   [&, level](bool ok, server::VoteOutcome outcome) {
                                       if (ok && outcome.result == server::VoteResult::COUNTED) ++counted;
                                       if (!ok || storage->GetLevel(level)->voteCount < outcome.voteCount)
                                           ++notCommitted;
                                       ++answered;
                                   });
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        batcher.Stop();
        EXPECT_EQ(answered.load(), 200);
    }
    EXPECT_EQ(notCommitted.load(), 0);
    EXPECT_EQ(counted.load(), 50);  // 25 voters on each of two levels
    EXPECT_EQ(storage->GetLevel("A")->voteCount + storage->GetLevel("B")->voteCount, 50);
}

// A transaction larger than one write of the WAL writer (and than its buffer) must reach the file
// whole: the level survives reopening byte for byte, and votes committed after it still count.
TEST_P(StorageTest, LargeTransactionsSurviveReopening) {
    server::LevelRecord big = Level("Big");
    big.data.assign(3 << 20, 'x');
    for (size_t i = 0; i < big.data.size(); i += 4099)
        big.data[i] = char('a' + i % 26);
    {
        auto storage = Reopen();
        ASSERT_TRUE(storage->InsertLevel(big));
        PlayAll(*storage, {"Big"}, 300);
        std::vector<server::VoteInput> votes;
        for (int i = 0; i < 300; ++i)
            votes.push_back({"Big", "fb_" + std::to_string(i), 1});
        int32_t highest = 0;
        for (const server::VoteOutcome& outcome : storage->VoteMany(votes)) {
            EXPECT_EQ(outcome.result, server::VoteResult::COUNTED);
            highest = std::max(highest, outcome.voteCount);
        }
        EXPECT_EQ(highest, 300);
    }
    auto again = Reopen();
    auto level = again->GetLevel("Big");
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->data == big.data);
    EXPECT_EQ(level->voteCount, 300);
}

OSTRILON_SERVER_SUITE(StorageTest);

}  // namespace
}  // namespace server_test
