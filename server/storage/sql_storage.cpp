// Storage on top of a pool of SQL connections; one statement catalogue serves both dialects.
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <tuple>

#include "server/clock.h"
#include "server/storage/migrations.h"
#include "server/storage/sql_connection.h"
#include "server/storage/storage.h"

namespace server {
namespace {

// Level texts are wide rows; the counters that votes and plays change live in the narrow
// level_stats table, so a batch of votes dirties few pages.
constexpr const char* LEVEL_COLUMNS =
    "l.id, l.category, l.external_user_id, l.cv_uid, l.name, l.creator_name, l.data, l.platform, l.img_url, "
    "s.vote_count, l.min_build, s.plays, s.completions, l.created_at, l.updated_at, s.popular_votes, "
    "s.popular_plays, s.popular_completions";
constexpr const char* LEVEL_JOIN = " FROM level_stats s JOIN levels l ON l.id = s.level_id";

int64_t ToInt(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    return std::stoll(*text);
}

LevelRecord ToLevel(const std::vector<std::optional<std::string>>& row) {
    LevelRecord level;
    auto text = [&](size_t i) { return row.at(i).value_or(""); };
    level.id = text(0);
    level.category = text(1);
    level.externalUserId = text(2);
    level.cvUid = text(3);
    level.name = text(4);
    level.creatorName = text(5);
    level.data = text(6);
    level.platform = text(7);
    level.imgUrl = text(8);
    level.voteCount = int32_t(ToInt(row.at(9)));
    level.minBuild = int32_t(ToInt(row.at(10)));
    level.plays = ToInt(row.at(11));
    level.completions = ToInt(row.at(12));
    level.createdAt = ToInt(row.at(13));
    level.updatedAt = ToInt(row.at(14));
    level.popularVotes = ToInt(row.at(15));
    level.popularPlays = ToInt(row.at(16));
    level.popularCompletions = ToInt(row.at(17));
    return level;
}

SocialUser ToUser(const std::vector<std::optional<std::string>>& row) {
    return SocialUser{row.at(0).value_or(""), row.at(1).value_or(""), row.at(2).value_or(""),
                      ToInt(row.at(3))};
}

MessageRecord ToMessage(const std::vector<std::optional<std::string>>& row) {
    auto text = [&](size_t i) { return row.at(i).value_or(""); };
    return MessageRecord{text(0), text(1), text(2), text(3),          text(4),
                         text(5), text(6), text(7), ToInt(row.at(8)), ToInt(row.at(9))};
}

// A vote is the voted_at mark on the voter's play row: it counts only from a player with a
// recorded play of the level (which also means the level exists), and only once.
constexpr const char* VOTE_ON_PLAY =
    "UPDATE plays SET voted_at = $3 WHERE level_id = $1 AND player = $2 AND voted_at IS NULL";

// A vote or a play counts toward the popular order only when its player ($1) had at least three
// plays (each a level of someone else's: authors' plays are not recorded) made a day or more before
// it ($2), so a batch of fresh accounts cannot lift a level. docs/server.md states the rule.
constexpr int64_t QUALIFYING_PLAYS = 3, QUALIFYING_AGE_SECONDS = 86400;
constexpr const char* VOTER_QUALIFIES =
    "SELECT COUNT(*) FROM (SELECT 1 FROM plays WHERE player = $1 AND created_at <= $2 LIMIT 3) t";

// PostgreSQL array literals in text form: every element quoted, with " and \ escaped.
std::string TextArray(const std::vector<std::string_view>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i ? ",\"" : "\"";
        for (char ch : items[i]) {
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        out += '"';
    }
    return out + "}";
}

std::string IntArray(const std::vector<int64_t>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + std::to_string(items[i]);
    return out + "}";
}

bool HasPlayed(SqlConnection& c, const std::string& levelId, const std::string& player) {
    return !c.Exec("play_exists", "SELECT 1 FROM plays WHERE level_id = $1 AND player = $2",
                   {levelId, player})
                .rows.empty();
}

class SqlStorage final : public Storage {
public:
    SqlStorage(std::string address, std::vector<std::unique_ptr<SqlConnection>> connections,
               std::unique_ptr<SqlConnection> writer,
               std::vector<std::unique_ptr<SqlConnection>> voteConnections = {},
               const Clock& checkpointClock = Clock::Steady())
        : clock(checkpointClock),
          url(std::move(address)),
          pool(std::move(connections)),
          dialect(pool.Dialect()),
          writeConnection(std::move(writer)),
          hasVotePool(!voteConnections.empty()),
          votePool(std::move(voteConnections)) {
        {
            auto lease = pool.Acquire();
            version = ApplyMigrations(**lease);
            // Announcements are heard database-wide: the channel is the schema's, so deployments in
            // other schemas of the same database do not hear them.
            if (dialect == SqlDialect::POSTGRES)
                changeChannel = "ostrilon_changes:" + (*lease)
                                                          ->Exec("schema_name", "SELECT current_schema()", {})
                                                          .rows.at(0)
                                                          .at(0)
                                                          .value_or("");
        }
        if (writeConnection) StartCheckpointer();
    }

    ~SqlStorage() override {
        {
            std::lock_guard lock(checkpointMutex);
            stopping = true;
        }
        checkpointWake.notify_one();
        if (checkpointer.joinable()) checkpointer.join();
    }

    std::string BindPlayer(const std::string& facebookId, const std::string& newPlayerId,
                           int64_t now) override {
        return Write([&](SqlConnection& c) {
            c.Exec("player_insert",
                   "INSERT INTO players (facebook_id, player_id, created_at) VALUES ($1, $2, $3) "
                   "ON CONFLICT (facebook_id) DO NOTHING",
                   {facebookId, newPlayerId, now});
            auto r =
                c.Exec("player_get", "SELECT player_id FROM players WHERE facebook_id = $1", {facebookId});
            return r.rows.at(0).at(0).value_or("");
        });
    }

    bool InsertLevel(const LevelRecord& l) override {
        return Write([&](SqlConnection& c) {
            auto r = c.Exec("level_insert",
                            "INSERT INTO levels (id, category, external_user_id, cv_uid, name, creator_name, "
                            "data, platform, "
                            "img_url, min_build, created_at, updated_at) VALUES ($1, $2, $3, "
                            "$4, $5, $6, $7, $8, $9, $10, $11, $11) ON CONFLICT (id) DO NOTHING",
                            {l.id, l.category, l.externalUserId, l.cvUid, l.name, l.creatorName, l.data,
                             l.platform, l.imgUrl, int64_t(l.minBuild), l.createdAt});
            if (r.affected != 1) return false;
            c.Exec(
                "stats_insert",
                "INSERT INTO level_stats (level_id, category, min_build, created_at) VALUES ($1, $2, $3, $4)",
                {l.id, l.category, int64_t(l.minBuild), l.createdAt});
            return true;
        });
    }

    std::optional<LevelRecord> GetLevel(const std::string& id) override {
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec(
            "level_get", std::string("SELECT ") + LEVEL_COLUMNS + LEVEL_JOIN + " WHERE l.id = $1", {id});
        if (r.rows.empty()) return std::nullopt;
        return ToLevel(r.rows[0]);
    }

    bool UpdateLevel(const LevelRecord& l) override {
        return Write([&](SqlConnection& c) {
            auto r = c.Exec(
                "level_update",
                "UPDATE levels SET name = $2, creator_name = $3, data = $4, platform = $5, min_build = $6, "
                "cv_uid = $7, updated_at = $8 WHERE id = $1",
                {l.id, l.name, l.creatorName, l.data, l.platform, int64_t(l.minBuild), l.cvUid, l.updatedAt});
            if (r.affected != 1) return false;
            c.Exec("stats_build", "UPDATE level_stats SET min_build = $2 WHERE level_id = $1",
                   {l.id, int64_t(l.minBuild)});
            return true;
        });
    }

    bool SetPicture(const std::string& levelId, const std::string& jpegBase64, const std::string& imgUrl,
                    int64_t now) override {
        return Write([&](SqlConnection& c) {
            auto r =
                c.Exec("picture_level", "UPDATE levels SET img_url = $2 WHERE id = $1", {levelId, imgUrl});
            if (r.affected != 1) return false;
            c.Exec("picture_put",
                   "INSERT INTO pictures (level_id, jpeg_base64, updated_at) VALUES ($1, $2, $3) ON CONFLICT "
                   "(level_id) "
                   "DO UPDATE SET jpeg_base64 = excluded.jpeg_base64, updated_at = excluded.updated_at",
                   {levelId, jpegBase64, now});
            return true;
        });
    }

    std::optional<std::string> GetPicture(const std::string& levelId) override {
        auto lease = pool.Acquire();
        auto r =
            (*lease)->Exec("picture_get", "SELECT jpeg_base64 FROM pictures WHERE level_id = $1", {levelId});
        if (r.rows.empty()) return std::nullopt;
        return r.rows[0][0];
    }

    bool TakeRateToken(const std::string& key, double perMinute, double burst, bool take,
                       int64_t nowMs) override {
        std::string least = dialect == SqlDialect::SQLITE ? "MIN" : "LEAST";
        std::string greatest = dialect == SqlDialect::SQLITE ? "MAX" : "GREATEST";
        // The refilled level; a clock that went back refills nothing.
        std::string level = least + "(CAST($2 AS DOUBLE PRECISION), b.tokens + " + greatest +
                            "(0, $4 - b.at_ms) * CAST($3 AS DOUBLE PRECISION))";
        double perMs = perMinute / 60000.0;
        auto lease = pool.Acquire();
        SqlConnection& c = **lease;
        SweepRateBuckets(c, nowMs);
        if (!take) {
            auto r = c.Exec("rate_peek", "SELECT " + level + " >= 1 FROM rate_buckets b WHERE b.key = $1",
                            {key, burst, perMs, nowMs});
            if (r.rows.empty()) return burst >= 1;
            const std::string value = r.rows[0][0].value_or("0");
            return value == "1" || value == "t" || value == "true";
        }
        // One statement: the row lock of the upsert orders servers taking from the same bucket.
        auto r = c.Exec("rate_take",
                        "INSERT INTO rate_buckets AS b (key, tokens, at_ms) VALUES ($1, CAST($2 AS DOUBLE "
                        "PRECISION) - 1, $4) ON CONFLICT (key) DO UPDATE SET tokens = " +
                            level + " - 1, at_ms = " + greatest + "(b.at_ms, $4) WHERE " + level + " >= 1",
                        {key, burst, perMs, nowMs});
        return r.affected == 1;
    }

    int LeaseRateTokens(const std::string& key, double perMinute, double burst, int want,
                        int64_t nowMs) override {
        double perMs = perMinute / 60000.0;
        if (dialect == SqlDialect::SQLITE) {
            // One writer: read, then write what is left.
            return Write([&](SqlConnection& c) {
                auto r =
                    c.Exec("rate_lease_read", "SELECT tokens, at_ms FROM rate_buckets WHERE key = $1", {key});
                double level = burst;
                if (!r.rows.empty()) {
                    double tokens = std::stod(r.rows[0][0].value_or("0"));
                    int64_t at = ToInt(r.rows[0][1]);
                    level = std::min(burst, tokens + double(std::max<int64_t>(0, nowMs - at)) * perMs);
                }
                int granted = std::min(want, int(std::floor(level)));
                if (granted < 1) return 0;
                c.Exec(
                    "rate_lease_write",
                    "INSERT INTO rate_buckets (key, tokens, at_ms) VALUES ($1, $2, $3) ON CONFLICT (key) DO "
                    "UPDATE SET tokens = excluded.tokens, at_ms = MAX(rate_buckets.at_ms, excluded.at_ms)",
                    {key, level - granted, nowMs});
                return granted;
            });
        }
        // One statement in the common case: the row is locked, refilled to now, and what the lease
        // takes (at most `want`, only whole tokens) is taken out. A clock that went back refills nothing.
        auto lease = pool.Acquire();
        SqlConnection& c = **lease;
        SweepRateBuckets(c, nowMs);
        std::vector<SqlValue> params = {key, burst, perMs, nowMs, double(want)};
        auto take = [&] {
            auto r = c.Exec(
                "rate_lease",
                "WITH y AS (SELECT key, LEAST(CAST($2 AS DOUBLE PRECISION), tokens + GREATEST(0, $4 - "
                "at_ms) * CAST($3 AS DOUBLE PRECISION)) AS level FROM rate_buckets WHERE key = $1 FOR "
                "UPDATE) UPDATE rate_buckets b SET tokens = y.level - LEAST(CAST($5 AS DOUBLE PRECISION), "
                "FLOOR(y.level)), at_ms = GREATEST(b.at_ms, $4) FROM y WHERE b.key = y.key AND y.level "
                ">= 1 RETURNING CAST(LEAST(CAST($5 AS DOUBLE PRECISION), FLOOR(y.level)) AS INTEGER)",
                params);
            return r.rows.empty() ? 0 : int(ToInt(r.rows[0][0]));
        };
        if (int granted = take()) return granted;
        // No row yet (or an empty bucket): a new bucket starts full. When another server made the
        // row meanwhile, or it was there and empty, the lease is taken from it instead.
        int first = std::min(want, int(std::floor(burst)));
        if (first < 1) return 0;
        auto inserted =
            c.Exec("rate_lease_new",
                   "INSERT INTO rate_buckets (key, tokens, at_ms) VALUES ($1, $2, $3) ON CONFLICT (key) "
                   "DO NOTHING",
                   {key, burst - first, nowMs});
        return inserted.affected == 1 ? first : take();
    }

    void ReturnRateTokens(const std::vector<RateTokens>& unspent) override {
        if (unspent.empty()) return;
        std::vector<RateTokens> sorted(unspent);
        std::sort(sorted.begin(), sorted.end(),
                  [](const RateTokens& a, const RateTokens& b) { return a.key < b.key; });
        Write([&](SqlConnection& c) {
            if (dialect == SqlDialect::SQLITE) {
                for (const RateTokens& t : sorted)
                    c.Exec("rate_return_one",
                           "UPDATE rate_buckets SET tokens = MIN($3, tokens + $2) WHERE key = $1",
                           {t.key, double(t.count), t.burst});
                return 0;
            }
            std::vector<std::string_view> keys;
            std::string counts = "{", bursts = "{";
            for (size_t i = 0; i < sorted.size(); ++i) {
                keys.push_back(sorted[i].key);
                counts += (i ? "," : "") + std::to_string(sorted[i].count);
                bursts += (i ? "," : "") + std::to_string(sorted[i].burst);
            }
            std::string array = TextArray(keys);
            // Rows locked in key order first, as every lease takes them one at a time.
            c.Exec("rate_return_lock",
                   "SELECT key FROM rate_buckets WHERE key = ANY ($1::text[]) ORDER BY key FOR UPDATE",
                   {array});
            c.Exec(
                "rate_return",
                "UPDATE rate_buckets b SET tokens = LEAST(r.burst, b.tokens + r.n) FROM unnest($1::text[], "
                "$2::float8[], $3::float8[]) AS r(key, n, burst) WHERE b.key = r.key",
                {array, counts + "}", bursts + "}"});
            return 0;
        });
    }

    // Buckets untouched for ten minutes have refilled for every limit used: they go now and then.
    void SweepRateBuckets(SqlConnection& c, int64_t nowMs) {
        if (nowMs - lastRateSweepMs.load() <= 60000) return;
        lastRateSweepMs = nowMs;
        c.Exec("rate_sweep", "DELETE FROM rate_buckets WHERE at_ms < $1", {nowMs - 600000});
    }

    void CountChange(const std::string& what, const std::string& detail) override {
        auto lease = pool.Acquire();
        if (dialect == SqlDialect::SQLITE) {
            (*lease)->Exec("change_count", "UPDATE change_counters SET counter = counter + 1 WHERE what = $1",
                           {what});
            return;
        }
        // The count and the announcement in one statement (one transaction): a listener that hears
        // it and a server that polls later agree on the count.
        (*lease)->Exec(
            "change_notify",
            "WITH c AS (UPDATE change_counters SET counter = counter + 1 WHERE what = $1 RETURNING "
            "counter) SELECT pg_notify($3, $1 || ' ' || c.counter || ' ' || $2) FROM c",
            {what, detail, changeChannel});
    }

    std::unique_ptr<ChangeListener> ListenForChanges() override {
        if (dialect != SqlDialect::POSTGRES) return nullptr;
        return OpenPostgresListener(url, changeChannel);
    }

    std::vector<std::pair<std::string, int64_t>> ChangeCounts() override {
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec("change_counts", "SELECT what, counter FROM change_counters", {});
        std::vector<std::pair<std::string, int64_t>> counts;
        for (const auto& row : r.rows)
            counts.emplace_back(row.at(0).value_or(""), std::stoll(row.at(1).value_or("0")));
        return counts;
    }

    std::vector<LevelStatsRow> AllLevelStats() override {
        auto lease = pool.Acquire();
        auto r =
            (*lease)->Exec("stats_all",
                           "SELECT level_id, category, min_build, created_at, vote_count, plays, "
                           "completions, popular_votes, popular_plays, popular_completions FROM level_stats",
                           {});
        std::vector<LevelStatsRow> rows;
        rows.reserve(r.rows.size());
        for (auto& row : r.rows)
            rows.push_back(LevelStatsRow{row.at(0).value_or(""), row.at(1).value_or(""),
                                         int32_t(ToInt(row.at(2))), ToInt(row.at(3)), ToInt(row.at(4)),
                                         ToInt(row.at(5)), ToInt(row.at(6)), ToInt(row.at(7)),
                                         ToInt(row.at(8)), ToInt(row.at(9))});
        return rows;
    }

    // One statement whatever the number of ids: they travel as one array parameter.
    std::vector<LevelRecord> LevelsById(const std::vector<std::string>& ids) override {
        if (ids.empty()) return {};
        std::vector<std::string_view> views(ids.begin(), ids.end());
        std::string sql = std::string("SELECT ") + LEVEL_COLUMNS + LEVEL_JOIN;
        std::string list = TextArray(views);
        if (dialect == SqlDialect::SQLITE) {
            list.front() = '[';
            list.back() = ']';
            sql += " WHERE l.id IN (SELECT value FROM json_each($1))";
        } else {
            sql += " WHERE l.id = ANY($1::text[])";
        }
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec("levels_by_id", sql, {list});
        std::vector<LevelRecord> levels;
        levels.reserve(r.rows.size());
        for (auto& row : r.rows)
            levels.push_back(ToLevel(row));
        return levels;
    }

    LevelPage LevelsByAuthor(const std::string& author, const std::string& category, int64_t page,
                             int64_t size) override {
        auto lease = pool.Acquire();
        LevelPage result;
        auto count = (*lease)->Exec(
            "mine_count", "SELECT COUNT(*) FROM levels WHERE external_user_id = $1 AND category = $2",
            {author, category});
        result.total = ToInt(count.rows.at(0).at(0));
        auto r = (*lease)->Exec("mine_list",
                                std::string("SELECT ") + LEVEL_COLUMNS + LEVEL_JOIN +
                                    " WHERE l.external_user_id = $1 AND l.category = $2 "
                                    "ORDER BY l.created_at DESC, l.id DESC LIMIT $3 OFFSET $4",
                                {author, category, size, page * size});
        for (auto& row : r.rows)
            result.levels.push_back(ToLevel(row));
        return result;
    }

    std::vector<VoteOutcome> VoteMany(const std::vector<VoteInput>& votes) override {
        // Votes are written in (level, voter) order, each level's counter after its votes, so
        // concurrent batches (several writers, several servers) take their locks in one order and
        // cannot deadlock. The sort is stable, so of two equal votes the earlier one counts.
        std::vector<size_t> order = VoteOrder(votes);
        if (dialect == SqlDialect::POSTGRES) return VoteManyPostgres(votes, order);
        return Write([&](SqlConnection& c) {
            std::vector<VoteOutcome> outcomes(votes.size());
            for (size_t start = 0; start < order.size();) {
                size_t end = start + 1;
                while (end < order.size() && votes[order[end]].levelId == votes[order[start]].levelId)
                    ++end;
                VoteLevel(c, votes, {order.data() + start, order.data() + end}, outcomes);
                start = end;
            }
            return outcomes;
        });
    }

    // The votes' indexes in (level, voter) order; stable, so of two equal votes the earlier one counts.
    static std::vector<size_t> VoteOrder(const std::vector<VoteInput>& votes) {
        std::vector<size_t> order(votes.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return std::tie(votes[a].levelId, votes[a].voter) < std::tie(votes[b].levelId, votes[b].voter);
        });
        return order;
    }

    // SQLite: the votes of one level in a batch, one play-row mark each and one counter update for the
    // level. SQLite has one writer, so the counter read first stays exact until the update (this also
    // avoids UPDATE ... RETURNING, which SQLite runs through a temporary table each time). Each answer
    // carries the count right after its own vote, as if the votes ran one by one.
    void VoteLevel(SqlConnection& c, const std::vector<VoteInput>& votes, std::span<const size_t> group,
                   std::vector<VoteOutcome>& outcomes) {
        const std::string& levelId = votes[group.front()].levelId;
        auto level =
            c.Exec("vote_level", "SELECT vote_count FROM level_stats WHERE level_id = $1", {levelId});
        if (level.rows.empty()) {
            for (size_t i : group)
                outcomes[i] = VoteOutcome{VoteResult::NO_LEVEL, 0};
            return;
        }
        int64_t count = ToInt(level.rows[0][0]);
        int64_t added = 0, popular = 0;
        for (size_t i : group) {
            const VoteInput& vote = votes[i];
            auto marked = c.Exec("vote_add", VOTE_ON_PLAY, {levelId, vote.voter, vote.now});
            VoteResult result = VoteResult::COUNTED;
            if (marked.affected == 1) {
                ++added;
                ++count;
                auto plays = c.Exec("vote_qualifies", VOTER_QUALIFIES,
                                    {vote.voter, vote.now - QUALIFYING_AGE_SECONDS});
                popular += ToInt(plays.rows.at(0).at(0)) >= QUALIFYING_PLAYS ? 1 : 0;
            } else {
                result = HasPlayed(c, levelId, vote.voter) ? VoteResult::REPEATED : VoteResult::NOT_PLAYED;
            }
            outcomes[i] = VoteOutcome{result, int32_t(count)};
        }
        if (added > 0)
            c.Exec("vote_add_count",
                   "UPDATE level_stats SET vote_count = vote_count + $2, popular_votes = popular_votes + $3 "
                   "WHERE level_id = $1",
                   {levelId, added, popular});
    }

    // PostgreSQL: the whole batch in one statement, so it costs one round trip whatever its size. It
    // locks the batch's counter rows in level order first (concurrent batches, on other writers or
    // other servers, wait for each other instead of deadlocking, and a play row is marked only under
    // its level's lock); a vote marks its voter's play row when it has none yet; the counters grow by
    // what was marked. The answer gives per vote: the count before the batch, whether it was marked,
    // whether the voter played.
    static constexpr const char* VOTE_BATCH =
        "WITH v AS (SELECT * FROM unnest($1::text[], $2::text[], $3::bigint[]) WITH ORDINALITY "
        "AS v(level_id, voter, created_at, k)), "
        "locked AS MATERIALIZED (SELECT s.level_id, s.vote_count FROM (SELECT DISTINCT level_id FROM v "
        "ORDER BY level_id) d CROSS JOIN LATERAL (SELECT s.level_id, s.vote_count FROM level_stats s "
        "WHERE s.level_id = d.level_id FOR UPDATE) s), "
        "marked AS (UPDATE plays p SET voted_at = v.created_at FROM v JOIN locked l ON l.level_id = "
        "v.level_id WHERE p.level_id = v.level_id AND p.player = v.voter AND p.voted_at IS NULL "
        "RETURNING p.level_id, p.player, p.voted_at), "
        "added AS (SELECT level_id, count(*) AS n, count(*) FILTER (WHERE (SELECT count(*) FROM (SELECT 1 "
        "FROM plays q WHERE q.player = m.player AND q.created_at <= m.voted_at - 86400 LIMIT 3) t) = 3) AS q "
        "FROM marked m GROUP BY level_id), "
        "upd AS (UPDATE level_stats s SET vote_count = s.vote_count + a.n, popular_votes = s.popular_votes + "
        "a.q FROM added a "
        "WHERE s.level_id = a.level_id AND s.level_id = ANY ($1::text[]) RETURNING s.level_id) "
        "SELECT v.k, l.vote_count, m.player IS NOT NULL, EXISTS (SELECT 1 FROM plays p WHERE "
        "p.level_id = v.level_id AND p.player = v.voter) FROM v LEFT JOIN locked l ON l.level_id = "
        "v.level_id LEFT JOIN marked m ON m.level_id = v.level_id AND m.player = v.voter ORDER BY v.k";

    std::vector<VoteOutcome> VoteManyPostgres(const std::vector<VoteInput>& votes,
                                              const std::vector<size_t>& order) {
        PostgresVoteBatch batch(votes, order);
        auto lease = (hasVotePool ? votePool : pool).Acquire();
        for (int attempt = 1;; ++attempt) {
            try {
                return batch.Outcomes((*lease)->Exec("vote_batch", VOTE_BATCH, batch.params));
            } catch (const StorageConflict&) {
                if (attempt >= TRANSACTION_ATTEMPTS) throw;
                PauseBeforeRetry(attempt);
            }
        }
    }

public:
    std::unique_ptr<VotePipeline> OpenVotePipeline() override {
        if (!hasVotePool) return nullptr;
        return std::make_unique<PostgresVotePipeline>(votePool.Acquire());
    }

private:
    // One PostgreSQL vote batch: its votes each (level, voter) once in (level, voter) order, the
    // statement's parameters, and how the statement's rows become the answers.
    struct PostgresVoteBatch {
        std::vector<VoteInput> votes;
        std::vector<size_t> unique;   ///< indexes into `votes`, each (level, voter) once, in order
        std::vector<size_t> firstOf;  ///< per vote, the index of its first occurrence
        std::vector<SqlValue> params;

        PostgresVoteBatch(std::vector<VoteInput> input, const std::vector<size_t>& order)
            : votes(std::move(input)), firstOf(votes.size()) {
            // A repeat inside the batch gets the first one's answer.
            for (size_t k = 0; k < order.size(); ++k) {
                size_t i = order[k];
                bool repeat = !unique.empty() && votes[unique.back()].levelId == votes[i].levelId &&
                              votes[unique.back()].voter == votes[i].voter;
                if (!repeat) unique.push_back(i);
                firstOf[i] = unique.back();
            }
            std::vector<std::string_view> levels, voters;
            std::vector<int64_t> times;
            for (size_t i : unique) {
                levels.push_back(votes[i].levelId);
                voters.push_back(votes[i].voter);
                times.push_back(votes[i].now);
            }
            params = {TextArray(levels), TextArray(voters), IntArray(times)};
        }

        std::vector<VoteOutcome> Outcomes(const SqlResult& r) const {
            std::vector<VoteOutcome> outcomes(votes.size());
            if (r.rows.size() != unique.size()) throw StorageError("vote batch: unexpected answer");
            // In (level, voter) order, each counted vote raises its level's count by one.
            std::string level;
            int64_t count = 0;
            for (size_t k = 0; k < unique.size(); ++k) {
                const auto& row = r.rows[k];
                size_t i = unique[k];
                if (!row.at(1)) {
                    outcomes[i] = VoteOutcome{VoteResult::NO_LEVEL, 0};
                    continue;
                }
                if (votes[i].levelId != level) {
                    level = votes[i].levelId;
                    count = ToInt(row[1]);
                }
                bool counted = row.at(2).value_or("") == "t";
                bool played = row.at(3).value_or("") == "t";
                count += counted ? 1 : 0;
                VoteResult result = counted  ? VoteResult::COUNTED
                                    : played ? VoteResult::REPEATED
                                             : VoteResult::NOT_PLAYED;
                outcomes[i] = VoteOutcome{result, int32_t(count)};
            }
            for (size_t i = 0; i < votes.size(); ++i) {
                if (firstOf[i] == i) continue;
                outcomes[i] = outcomes[firstOf[i]];
                if (outcomes[i].result == VoteResult::COUNTED) outcomes[i].result = VoteResult::REPEATED;
            }
            return outcomes;
        }
    };

    // Batches sent one after another on a vote connection of their own, without waiting for the one
    // before: the database starts the next batch as soon as it has committed the previous one.
    class PostgresVotePipeline final : public VotePipeline {
    public:
        explicit PostgresVotePipeline(std::unique_ptr<ConnectionPool::Lease> held) : lease(std::move(held)) {}

        void Send(std::vector<VoteInput> votes) override {
            std::vector<size_t> order = VoteOrder(votes);
            PostgresVoteBatch batch(std::move(votes), order);
            (*lease)->Send("vote_batch", VOTE_BATCH, batch.params);
            sent.push_back(std::move(batch));
        }

        std::vector<VoteOutcome> Receive() override {
            if (sent.empty()) throw StorageError("vote pipeline: nothing sent");
            PostgresVoteBatch batch = std::move(sent.front());
            sent.pop_front();
            return batch.Outcomes((*lease)->Receive());
        }

    private:
        std::unique_ptr<ConnectionPool::Lease> lease;
        std::deque<PostgresVoteBatch> sent;
    };

    void RecordPlays(const std::vector<PlayInput>& input) override {
        // Play rows in (level, player) order, after the counter rows of their levels (locked in level
        // order, as a vote batch does), so concurrent posts and vote batches cannot deadlock. Stable,
        // so a player's attempt and completion keep their order.
        std::vector<PlayInput> plays(input);
        std::stable_sort(plays.begin(), plays.end(), [](const PlayInput& a, const PlayInput& b) {
            return std::tie(a.levelId, a.player) < std::tie(b.levelId, b.player);
        });
        std::vector<std::string_view> levelIds;
        for (const PlayInput& play : plays)
            if (levelIds.empty() || levelIds.back() != play.levelId) levelIds.push_back(play.levelId);
        Write([&](SqlConnection& c) {
            if (dialect == SqlDialect::POSTGRES && !levelIds.empty())
                c.Exec("plays_lock",
                       "SELECT level_id FROM level_stats WHERE level_id = ANY ($1::text[]) ORDER BY level_id "
                       "FOR UPDATE",
                       {TextArray(levelIds)});
            // Counter changes per level, applied after the play rows.
            struct Added {
                int64_t attempts = 0, completions = 0, popularAttempts = 0, popularCompletions = 0;
            };
            std::map<std::string, Added> added;
            // What this batch did to each (level, player) row: made it, and whether it is now complete.
            struct Touched {
                bool made = false, completed = false;
            };
            std::map<std::pair<std::string, std::string>, Touched> touched;
            for (const PlayInput& play : plays) {
                auto inserted = c.Exec(
                    "play_insert",
                    "INSERT INTO plays (level_id, player, completed, created_at, popular) SELECT $1, $2, "
                    "$3, $4, 0 WHERE EXISTS (SELECT 1 FROM level_stats WHERE level_id = $1) AND NOT "
                    "EXISTS (SELECT 1 FROM levels WHERE id = $1 AND external_user_id = $2) ON "
                    "CONFLICT DO NOTHING",
                    {play.levelId, play.player, int64_t(play.completed), play.now});
                Added& level = added[play.levelId];
                Touched& row = touched[{play.levelId, play.player}];
                if (inserted.affected == 1) {
                    level.attempts += 1;
                    level.completions += play.completed ? 1 : 0;
                    row = {true, play.completed};
                } else if (play.completed) {
                    auto done =
                        c.Exec("play_complete",
                               "UPDATE plays SET completed = 1 WHERE level_id = $1 AND player = $2 AND "
                               "completed = 0",
                               {play.levelId, play.player});
                    level.completions += done.affected;
                    if (done.affected > 0) row.completed = true;
                }
            }
            // Whether a new play counts toward the popular order is judged once, from the player's plays
            // a day older than it, after the whole batch is in: a batch's order (sorted for the lock
            // order above) does not change the outcome.
            auto when = std::map<std::pair<std::string, std::string>, int64_t>{};
            for (const PlayInput& play : plays)
                when.try_emplace({play.levelId, play.player}, play.now);
            for (const auto& [key, row] : touched) {
                if (!row.made && !row.completed) continue;
                const auto& [levelId, player] = key;
                int64_t popular = 0;
                if (row.made) {
                    popular = ToInt(c.Exec("play_qualifies", VOTER_QUALIFIES,
                                           {player, when.at(key) - QUALIFYING_AGE_SECONDS})
                                        .rows.at(0)
                                        .at(0)) >= QUALIFYING_PLAYS;
                    if (popular)
                        c.Exec("play_popular_set",
                               "UPDATE plays SET popular = 1 WHERE level_id = $1 AND player = $2",
                               {levelId, player});
                    added[levelId].popularAttempts += popular;
                } else {
                    popular = ToInt(c.Exec("play_popular",
                                           "SELECT popular FROM plays WHERE level_id = $1 AND player = $2",
                                           {levelId, player})
                                        .rows.at(0)
                                        .at(0));
                }
                if (row.completed) added[levelId].popularCompletions += popular;
            }
            for (const auto& [levelId, n] : added) {
                if (n.attempts == 0 && n.completions == 0) continue;
                c.Exec(
                    "plays_add",
                    "UPDATE level_stats SET plays = plays + $2, completions = completions + $3, "
                    "popular_plays = "
                    "popular_plays + $4, popular_completions = popular_completions + $5 WHERE level_id = $1",
                    {levelId, n.attempts, n.completions, n.popularAttempts, n.popularCompletions});
            }
            return 0;
        });
    }

    std::optional<SaveRecord> GetSave(const std::string& facebookId, const std::string& bundleId) override {
        auto lease = pool.Acquire();
        return ReadSave(**lease, facebookId, bundleId);
    }

    // Compare-and-set on the version: of two pushes based on the same version, the second finds the
    // row changed (PostgreSQL re-reads it once the first commits) and stores nothing.
    int64_t PutSave(const std::string& facebookId, const std::string& bundleId, const std::string& data,
                    int64_t baseVersion, int64_t now, SaveRecord* current) override {
        return Write([&](SqlConnection& c) -> int64_t {
            SqlResult r =
                baseVersion == 0
                    ? c.Exec("save_first",
                             "INSERT INTO saves (facebook_id, bundle_id, data, updated_at, version) "
                             "VALUES ($1, $2, $3, $4, 1) ON CONFLICT (facebook_id, bundle_id) DO NOTHING",
                             {facebookId, bundleId, data, now})
                    : c.Exec("save_next",
                             "UPDATE saves SET data = $3, updated_at = $4, version = version + 1 WHERE "
                             "facebook_id = $1 AND bundle_id = $2 AND version = $5",
                             {facebookId, bundleId, data, now, baseVersion});
            if (r.affected == 1) return baseVersion + 1;
            if (current) *current = ReadSave(c, facebookId, bundleId).value_or(SaveRecord{});
            return 0;
        });
    }

    static std::optional<SaveRecord> ReadSave(SqlConnection& c, const std::string& facebookId,
                                              const std::string& bundleId) {
        auto r =
            c.Exec("save_get", "SELECT data, version FROM saves WHERE facebook_id = $1 AND bundle_id = $2",
                   {facebookId, bundleId});
        if (r.rows.empty()) return std::nullopt;
        return SaveRecord{r.rows[0][0].value_or(""), ToInt(r.rows[0][1])};
    }

    void InsertMessages(const std::vector<MessageRecord>& messages) override {
        Write([&](SqlConnection& c) {
            for (const MessageRecord& m : messages) {
                c.Exec("message_insert",
                       "INSERT INTO messages (id, bundle_id, from_id, to_id, message, message_type, text, "
                       "state, expired_at, "
                       "created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
                       {m.id, m.bundleId, m.fromId, m.toId, m.message, m.messageType, m.text, m.state,
                        m.expiredAt, m.createdAt});
            }
            return 0;
        });
    }

    std::vector<MessageRecord> ListMessages(const std::string& toId, const std::string& bundleId,
                                            const std::string& messageType, int64_t nowMs) override {
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec(
            "message_list",
            "SELECT id, bundle_id, from_id, to_id, message, message_type, text, state, expired_at, "
            "created_at FROM messages WHERE to_id = $1 AND bundle_id = $2 AND message_type = $3 AND "
            "state = 'unread' AND expired_at > $4 ORDER BY created_at, id LIMIT 200",
            {toId, bundleId, messageType, nowMs});
        std::vector<MessageRecord> messages;
        for (auto& row : r.rows)
            messages.push_back(ToMessage(row));
        return messages;
    }

    MarkResult MarkMessage(const std::string& messageId, const std::string& ownerId) override {
        return Write([&](SqlConnection& c) {
            auto r = c.Exec("message_owner", "SELECT to_id FROM messages WHERE id = $1", {messageId});
            if (r.rows.empty()) return MarkResult::NOT_FOUND;
            if (r.rows[0][0].value_or("") != ownerId) return MarkResult::NOT_OWNER;
            c.Exec("message_mark", "UPDATE messages SET state = 'read' WHERE id = $1", {messageId});
            return MarkResult::MARKED;
        });
    }

    bool CreateSocialUser(const SocialUser& user, const std::string& passwordHash) override {
        return Write([&](SqlConnection& c) {
            auto r = c.Exec("social_insert",
                            "INSERT INTO social_users (id, name, friend_code, created_at, password_hash, "
                            "password_changed_at) VALUES ($1, $2, $3, $4, $5, $4) ON CONFLICT DO NOTHING",
                            {user.id, user.name, user.friendCode, user.createdAt, passwordHash});
            return r.affected == 1;
        });
    }

    std::vector<SocialAccount> SocialAccountsByName(const std::string& name, size_t limit) override {
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec("social_accounts_by_name",
                                "SELECT id, name, friend_code, created_at, password_hash FROM social_users "
                                "WHERE name = $1 ORDER BY created_at, id LIMIT $2",
                                {name, int64_t(limit)});
        std::vector<SocialAccount> accounts;
        for (auto& row : r.rows)
            accounts.push_back(SocialAccount{ToUser(row), row.at(4).value_or("")});
        return accounts;
    }

    std::optional<SocialAccount> SocialAccountById(const std::string& id) override {
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec(
            "social_account_by_id",
            "SELECT id, name, friend_code, created_at, password_hash FROM social_users WHERE id = $1", {id});
        if (r.rows.empty()) return std::nullopt;
        return SocialAccount{ToUser(r.rows[0]), r.rows[0].at(4).value_or("")};
    }

    void AddSocialToken(const std::string& tokenHash, const std::string& userId, int64_t now,
                        int64_t expiresAt) override {
        Write([&](SqlConnection& c) {
            // Sessions that ran out are cleared as new ones start, so the table does not grow forever.
            c.Exec("social_token_expire", "DELETE FROM social_tokens WHERE user_id = $1 AND expires_at <= $2",
                   {userId, now});
            c.Exec(
                "social_token",
                "INSERT INTO social_tokens (token, user_id, created_at, expires_at) VALUES ($1, $2, $3, $4)",
                {tokenHash, userId, now, expiresAt});
            return 0;
        });
    }

    std::optional<SocialUser> SocialUserByToken(const std::string& tokenHash, int64_t now,
                                                int64_t* expiresAt) override {
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec("social_by_token",
                                "SELECT u.id, u.name, u.friend_code, u.created_at, t.expires_at FROM "
                                "social_tokens t JOIN social_users u ON u.id = t.user_id WHERE t.token = $1 "
                                "AND t.expires_at > $2",
                                {tokenHash, now});
        if (r.rows.empty()) return std::nullopt;
        if (expiresAt) *expiresAt = ToInt(r.rows[0].at(4));
        return ToUser(r.rows[0]);
    }

    bool RevokeSocialToken(const std::string& tokenHash) override {
        return Write([&](SqlConnection& c) {
            return c.Exec("social_token_revoke", "DELETE FROM social_tokens WHERE token = $1", {tokenHash})
                       .affected > 0;
        });
    }

    void SetSocialPassword(const std::string& id, const std::string& passwordHash, int64_t now) override {
        Write([&](SqlConnection& c) {
            c.Exec("social_password",
                   "UPDATE social_users SET password_hash = $2, password_changed_at = $3 WHERE id = $1",
                   {id, passwordHash, now});
            c.Exec("social_tokens_revoke_all", "DELETE FROM social_tokens WHERE user_id = $1", {id});
            return 0;
        });
    }

    std::optional<SocialUser> SocialUserById(const std::string& id) override {
        return ReadUser("social_by_id",
                        "SELECT id, name, friend_code, created_at FROM social_users WHERE id = $1", id);
    }

    std::optional<SocialUser> SocialUserByCode(const std::string& code) override {
        return ReadUser("social_by_code",
                        "SELECT id, name, friend_code, created_at FROM social_users WHERE friend_code = $1",
                        code);
    }

    std::vector<SocialUser> Friends(const std::string& id) override {
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec(
            "friends_list",
            "SELECT u.id, u.name, u.friend_code, u.created_at FROM friends f JOIN social_users u ON "
            "u.id = f.friend_id WHERE f.user_id = $1 ORDER BY u.name, u.id",
            {id});
        std::vector<SocialUser> users;
        for (auto& row : r.rows)
            users.push_back(ToUser(row));
        return users;
    }

    bool AddFriendship(const std::string& a, const std::string& b, int64_t now) override {
        return Write([&](SqlConnection& c) {
            const char* sql =
                "INSERT INTO friends (user_id, friend_id, created_at) VALUES ($1, $2, $3) ON CONFLICT DO "
                "NOTHING";
            // The two rows in key order, so two players adding each other at once do not deadlock.
            const std::string& low = std::min(a, b);
            const std::string& high = std::max(a, b);
            auto first = c.Exec("friend_add", sql, {low, high, now});
            auto second = c.Exec("friend_add", sql, {high, low, now});
            return first.affected + second.affected > 0;
        });
    }

    int SchemaVersion() override { return version; }

private:
    // Runs `work` in a write transaction. SQLite writers are serialised in-process so they never spin
    // in the busy handler; other processes on the same file still meet the busy time-out.
    // SQLite writes all go through one connection, so its page cache is never invalidated by a
    // write made on another connection.
    // Locks are taken in one order everywhere (levels, then level_stats by level id, then plays by
    // level and player; pairs of rows in key order), so transactions of this and other servers wait
    // for each other instead of deadlocking. A transaction PostgreSQL still ends as a deadlock or a
    // serialisation failure kept nothing and is run again, up to `TRANSACTION_ATTEMPTS` times in
    // all, after a short random pause that grows with each attempt, before the error is passed on.
    template <typename Work>
    auto Write(Work&& work) -> decltype(work(std::declval<SqlConnection&>())) {
        for (int attempt = 1;; ++attempt) {
            try {
                return WriteOnce(work);
            } catch (const StorageConflict&) {
                if (attempt >= TRANSACTION_ATTEMPTS) throw;
                PauseBeforeRetry(attempt);
            }
        }
    }

    static constexpr int TRANSACTION_ATTEMPTS = 5;

    // Up to 2, 4, 8, 16 ms: the two sides of a deadlock come back at different moments.
    static void PauseBeforeRetry(int attempt) {
        thread_local std::minstd_rand random{std::random_device{}()};
        int limitUs = 1000 << attempt;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % limitUs));
    }

    template <typename Work>
    auto WriteOnce(Work& work) -> decltype(work(std::declval<SqlConnection&>())) {
        std::unique_lock<std::mutex> writer(writeMutex, std::defer_lock);
        std::unique_ptr<ConnectionPool::Lease> lease;
        if (writeConnection) {
            writer.lock();
        } else {
            lease = pool.Acquire();
        }
        SqlConnection& c = writeConnection ? *writeConnection : **lease;
        c.Begin();
        try {
            auto result = work(c);
            c.Commit();
            if (writeConnection) writes.fetch_add(1, std::memory_order_relaxed);
            return result;
        } catch (...) {
            try {
                c.Rollback();
            } catch (...) {
            }
            throw;
        }
    }

    // SQLite's automatic checkpoint would fsync on the writer's thread in the middle of a commit;
    // instead the writer never checkpoints and this thread does, ten times a second, beside the writes
    // (a WAL that is fully copied when a write begins is rewritten from its start).
    // Cutting a long WAL back is left to this thread too: SQLite's own size limit truncates the file
    // in the first commit after the WAL starts over, and freeing a WAL of a gigabyte (steady votes
    // grow it that far in seconds) stalled that commit, and every vote waiting on it, for 100-200 ms.
    // Here the WAL is emptied and truncated once writes have paused for a second (on `clock`, which
    // tests step), while in-process writes wait on the write lock, so no write is in the way and none
    // is held up in earnest.
    void StartCheckpointer() {
        writeConnection->ExecScript("PRAGMA wal_autocheckpoint=0; PRAGMA journal_size_limit=-1;");
        // Read before the thread starts, so that a write made before it runs is still seen as one.
        const uint64_t firstSeen = writes.load(std::memory_order_relaxed);
        const Clock::time_point firstQuiet = clock.Now();
        checkpointer = std::thread([this, firstSeen, firstQuiet] {
            pthread_setname_np(pthread_self(), "wal-checkpoint");
            uint64_t seen = firstSeen;
            Clock::time_point quietSince = firstQuiet;
            bool truncated = true;
            std::unique_lock lock(checkpointMutex);
            while (
                !checkpointWake.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping; })) {
                lock.unlock();
                try {
                    auto lease = pool.Acquire();
                    uint64_t now = writes.load(std::memory_order_relaxed);
                    if (now != seen) {
                        truncated = false;
                        quietSince = clock.Now();
                    }
                    seen = now;
                    if (!truncated && clock.Now() - quietSince >= QUIET_BEFORE_TRUNCATE) {
                        truncated = TruncateWal(**lease);
                        truncateAttempts.fetch_add(1);
                        // A reader (of another process, say) still holds the WAL: after another
                        // quiet second, try again.
                        if (!truncated) quietSince = clock.Now();
                    } else {
                        (*lease)->ExecScript("PRAGMA wal_checkpoint(PASSIVE)");
                    }
                } catch (const std::exception& e) {
                    std::cerr << "[server] checkpoint: " << e.what() << "\n";
                }
                lock.lock();
            }
        });
    }

    static constexpr std::chrono::seconds QUIET_BEFORE_TRUNCATE{1};

public:
    uint64_t WalTruncateAttempts() const override { return truncateAttempts.load(); }

private:
    // Copies the whole WAL back and truncates it while in-process writes wait. Readers that still use
    // the WAL are waited for only briefly (the writes are held up meanwhile); true when it is empty.
    bool TruncateWal(SqlConnection& c) {
        std::lock_guard writer(writeMutex);
        c.ExecScript("PRAGMA busy_timeout=20");
        bool emptied = false;
        try {
            auto r = c.Exec("wal_truncate", "PRAGMA wal_checkpoint(TRUNCATE)", {});
            emptied = !r.rows.empty() && r.rows[0].at(0) == "0";
        } catch (...) {
            c.ExecScript("PRAGMA busy_timeout=5000");
            throw;
        }
        c.ExecScript("PRAGMA busy_timeout=5000");
        return emptied;
    }

    std::optional<SocialUser> ReadUser(const char* name, const char* sql, const std::string& key) {
        auto lease = pool.Acquire();
        auto r = (*lease)->Exec(name, sql, {key});
        if (r.rows.empty()) return std::nullopt;
        return ToUser(r.rows[0]);
    }

    const Clock& clock;  ///< what the checkpointer measures pauses in writes on
    std::string url;
    std::string changeChannel;  ///< PostgreSQL: where changes are announced
    ConnectionPool pool;
    SqlDialect dialect;
    std::atomic<int64_t> lastRateSweepMs{0};
    std::mutex writeMutex;
    std::unique_ptr<SqlConnection> writeConnection;  ///< SQLite only
    bool hasVotePool = false;
    ConnectionPool votePool;  ///< PostgreSQL: the vote writers' own connections, when there are any
    int version = 0;
    std::atomic<uint64_t> writes{0};  ///< SQLite: committed write transactions, for the checkpointer
    std::atomic<uint64_t> truncateAttempts{0};
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool stopping = false;
    std::thread checkpointer;
};

}  // namespace

std::unique_ptr<Storage> OpenStorage(const std::string& url, size_t poolSize, std::string* error,
                                     size_t voteWriters, const Clock& checkpointClock) {
    try {
        std::vector<std::unique_ptr<SqlConnection>> connections;
        poolSize = std::max<size_t>(poolSize, 1);
        if (url.rfind("sqlite:", 0) == 0) {
            std::string path = url.substr(7);
            if (path.empty()) throw StorageError("sqlite: empty path");
            for (size_t i = 0; i < poolSize; ++i)
                connections.push_back(OpenSqliteConnection(path));
            return std::make_unique<SqlStorage>(url, std::move(connections), OpenSqliteConnection(path),
                                                std::vector<std::unique_ptr<SqlConnection>>{},
                                                checkpointClock);
        } else if (url.rfind("postgres://", 0) == 0 || url.rfind("postgresql://", 0) == 0) {
            for (size_t i = 0; i < poolSize; ++i)
                connections.push_back(OpenPostgresConnection(url));
            // The vote batch is one prepared statement whose best plan does not depend on its
            // arrays (it walks the primary keys); with the default plan choice PostgreSQL plans it
            // anew for each batch, because an estimate for the actual array sizes always looks
            // cheaper, and planning costs about as much as running it.
            std::vector<std::unique_ptr<SqlConnection>> voteConnections;
            for (size_t i = 0; i < voteWriters; ++i) {
                voteConnections.push_back(OpenPostgresConnection(url));
                voteConnections.back()->ExecScript("SET plan_cache_mode TO force_generic_plan");
            }
            return std::make_unique<SqlStorage>(url, std::move(connections), nullptr,
                                                std::move(voteConnections));
        } else {
            throw StorageError("unknown database address (use sqlite:PATH or postgres://...): " + url);
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

}  // namespace server
