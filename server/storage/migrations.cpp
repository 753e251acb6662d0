// The schema, as a list of numbered migrations written once for both SQL dialects.
#include "server/storage/migrations.h"

#include <chrono>
#include <string>
#include <vector>

namespace server {
namespace {

struct Migration {
    int version;
    const char* sql;
};

// Append new migrations at the end; never edit one that has shipped.
const std::vector<Migration>& AllMigrations() {
    static const std::vector<Migration> migrations = {
        {1, R"SQL(
CREATE TABLE players (facebook_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, created_at BIGINT NOT NULL);
CREATE TABLE levels (
  id TEXT PRIMARY KEY, category TEXT NOT NULL, external_user_id TEXT NOT NULL, cv_uid TEXT NOT NULL,
  name TEXT NOT NULL, creator_name TEXT NOT NULL, data TEXT NOT NULL, platform TEXT NOT NULL,
  img_url TEXT NOT NULL DEFAULT '', min_build INTEGER NOT NULL,
  created_at BIGINT NOT NULL, updated_at BIGINT NOT NULL);
CREATE INDEX levels_by_author ON levels (external_user_id, category, created_at);
CREATE TABLE level_stats (
  level_id TEXT PRIMARY KEY, category TEXT NOT NULL, min_build INTEGER NOT NULL, created_at BIGINT NOT NULL,
  vote_count INTEGER NOT NULL DEFAULT 0, plays BIGINT NOT NULL DEFAULT 0, completions BIGINT NOT NULL DEFAULT 0)
  {WITHOUT_ROWID};
CREATE INDEX level_stats_by_time ON level_stats (category, created_at);
CREATE TABLE votes (level_id TEXT NOT NULL, voter TEXT NOT NULL, created_at BIGINT NOT NULL,
  PRIMARY KEY (level_id, voter)) {WITHOUT_ROWID};
CREATE TABLE pictures (level_id TEXT PRIMARY KEY, jpeg_base64 TEXT NOT NULL, updated_at BIGINT NOT NULL);
CREATE TABLE saves (facebook_id TEXT NOT NULL, bundle_id TEXT NOT NULL, data TEXT NOT NULL,
  updated_at BIGINT NOT NULL, PRIMARY KEY (facebook_id, bundle_id));
CREATE TABLE messages (
  id TEXT PRIMARY KEY, bundle_id TEXT NOT NULL, from_id TEXT NOT NULL, to_id TEXT NOT NULL,
  message TEXT NOT NULL, message_type TEXT NOT NULL, text TEXT NOT NULL, state TEXT NOT NULL,
  expired_at BIGINT NOT NULL, created_at BIGINT NOT NULL);
CREATE INDEX messages_by_recipient ON messages (to_id, bundle_id, message_type, state);
CREATE TABLE social_users (id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, friend_code TEXT NOT NULL UNIQUE,
  created_at BIGINT NOT NULL);
CREATE TABLE social_tokens (token TEXT PRIMARY KEY, user_id TEXT NOT NULL, created_at BIGINT NOT NULL);
CREATE TABLE friends (user_id TEXT NOT NULL, friend_id TEXT NOT NULL, created_at BIGINT NOT NULL,
  PRIMARY KEY (user_id, friend_id));
)SQL"},
        // Accounts get passwords, display names stop being unique, and sessions expire. The sessions
        // made before (anyone could get one for any name) are dropped; tokens are kept as hashes.
        {2, R"SQL(
CREATE TABLE social_users_v2 (id TEXT PRIMARY KEY, name TEXT NOT NULL, friend_code TEXT NOT NULL UNIQUE,
  created_at BIGINT NOT NULL, password_hash TEXT NOT NULL DEFAULT '', password_changed_at BIGINT NOT NULL DEFAULT 0);
INSERT INTO social_users_v2 (id, name, friend_code, created_at)
  SELECT id, name, friend_code, created_at FROM social_users;
DROP TABLE social_users;
ALTER TABLE social_users_v2 RENAME TO social_users;
CREATE INDEX social_users_by_name ON social_users (name, created_at);
DROP TABLE social_tokens;
CREATE TABLE social_tokens (token TEXT PRIMARY KEY, user_id TEXT NOT NULL, created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL);
CREATE INDEX social_tokens_by_user ON social_tokens (user_id);
)SQL"},
        // Plays count once per player and level; a vote needs a play. The counters of plays made
        // before this were per event and stay as they are.
        {3, R"SQL(
CREATE TABLE plays (level_id TEXT NOT NULL, player TEXT NOT NULL, completed INTEGER NOT NULL,
  created_at BIGINT NOT NULL, PRIMARY KEY (level_id, player)) {WITHOUT_ROWID};
)SQL"},
        // Picture addresses are kept as paths below the public address, which is added when answering.
        {4, R"SQL(
UPDATE levels SET img_url = 'pictures/' || id || '.jpg' WHERE img_url LIKE ('%/pictures/' || id || '.jpg');
)SQL"},
        // What several servers on one database share: rate-limit token buckets, and change counters
        // that tell each server which of its caches another one has made stale.
        {5, R"SQL(
CREATE TABLE rate_buckets (key TEXT PRIMARY KEY, tokens DOUBLE PRECISION NOT NULL, at_ms BIGINT NOT NULL);
CREATE TABLE change_counters (what TEXT PRIMARY KEY, counter BIGINT NOT NULL);
INSERT INTO change_counters (what, counter) VALUES ('levels', 0), ('pictures', 0), ('sessions', 0);
)SQL"},
        // A vote is kept on the voter's play row: a vote already needs the play, and one row looked
        // up and changed in place costs a third of a play check plus an insert into a second table.
        // Votes made before plays were recorded become play rows of their own (they count in no
        // counter), so those voters still cannot vote twice.
        {6, R"SQL(
ALTER TABLE plays ADD COLUMN voted_at BIGINT;
INSERT INTO plays (level_id, player, completed, created_at, voted_at)
  SELECT level_id, voter, 0, created_at, created_at FROM votes WHERE true
  ON CONFLICT (level_id, player) DO UPDATE SET voted_at = excluded.voted_at;
DROP TABLE votes;
)SQL"},
        // A cloud save has a version, so a push based on an older one is refused instead of silently
        // replacing what another device pushed meanwhile. Saves stored before count as version 1.
        {8, R"SQL(
ALTER TABLE saves ADD COLUMN version BIGINT NOT NULL DEFAULT 1;
)SQL"},
    };
    return migrations;
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// "{WITHOUT_ROWID}" marks narrow, hot tables that SQLite keeps as one B-tree.
std::string ForDialect(std::string sql, SqlDialect dialect) {
    const std::string marker = "{WITHOUT_ROWID}";
    for (size_t at; (at = sql.find(marker)) != std::string::npos;)
        sql.replace(at, marker.size(), dialect == SqlDialect::SQLITE ? "WITHOUT ROWID" : "");
    return sql;
}

int CurrentVersion(SqlConnection& connection) {
    auto result =
        connection.Exec("migrations_version", "SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
    return std::stoi(result.rows.at(0).at(0).value_or("0"));
}

}  // namespace

int ApplyMigrations(SqlConnection& connection) {
    // PostgreSQL: the lock comes before the bookkeeping table too. CREATE TABLE IF NOT EXISTS is not
    // safe against a concurrent creator (it fails on the type's unique index), so servers starting
    // together on a fresh database would otherwise fail.
    connection.Begin();
    try {
        if (connection.Dialect() == SqlDialect::POSTGRES)
            connection.ExecScript("SELECT pg_advisory_xact_lock(77007)");
        connection.ExecScript(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT "
            "NOT NULL)");
        connection.Commit();
    } catch (...) {
        connection.Rollback();
        throw;
    }
    for (const Migration& migration : AllMigrations()) {
        connection.Begin();
        try {
            if (connection.Dialect() == SqlDialect::POSTGRES)
                connection.ExecScript("SELECT pg_advisory_xact_lock(77007)");
            if (CurrentVersion(connection) < migration.version) {
                connection.ExecScript(ForDialect(migration.sql, connection.Dialect()));
                connection.Exec("migrations_record",
                                "INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                                {int64_t(migration.version), NowSeconds()});
            }
            connection.Commit();
        } catch (...) {
            connection.Rollback();
            throw;
        }
    }
    return CurrentVersion(connection);
}

}  // namespace server
