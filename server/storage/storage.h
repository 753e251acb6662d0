// The server's storage interface: one contract, a SQLite and a PostgreSQL implementation.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/clock.h"

namespace server {

/// A level as stored; the answer's `OnlineLevel` is made from it.
struct LevelRecord {
    std::string id;
    std::string category;
    std::string externalUserId;
    std::string cvUid;
    std::string name;
    std::string creatorName;
    std::string data;
    std::string platform;
    std::string imgUrl;
    int32_t voteCount = 0;
    int32_t minBuild = 0;
    int64_t plays = 0;
    int64_t completions = 0;
    /// The votes, plays and completions that count toward the popular order (docs/server.md).
    int64_t popularVotes = 0, popularPlays = 0, popularCompletions = 0;
    int64_t createdAt = 0;  ///< milliseconds since the epoch
    int64_t updatedAt = 0;  ///< milliseconds since the epoch
};

struct LevelPage {
    std::vector<LevelRecord> levels;
    int64_t total = 0;
};

/// "drop_rate", "time", "vote".
enum class LevelSort { POPULAR, TIME, VOTE };

/// The narrow per-level row that browse orders by: keys and counters, no texts.
struct LevelStatsRow {
    std::string id;
    std::string category;
    int32_t minBuild = 0;
    int64_t createdAt = 0;  ///< milliseconds since the epoch
    int64_t votes = 0;
    int64_t plays = 0;
    int64_t completions = 0;
    /// What counts toward the popular order: votes, plays and completions of players who already had
    /// three plays a day old when they made them (docs/server.md, "The popular sort").
    int64_t popularVotes = 0;
    int64_t popularPlays = 0;
    int64_t popularCompletions = 0;
};

struct MessageRecord {
    std::string id;
    std::string bundleId;
    std::string fromId;
    std::string toId;
    std::string message;
    std::string messageType;
    std::string text;
    std::string state;      ///< "unread" or "read"
    int64_t expiredAt = 0;  ///< milliseconds since the epoch
    int64_t createdAt = 0;
};

struct SocialUser {
    std::string id;  ///< digits only
    std::string name;
    std::string friendCode;
    int64_t createdAt = 0;
};

/// An account with its stored password hash (empty for accounts made before passwords existed,
/// which cannot log in).
struct SocialAccount {
    SocialUser user;
    std::string passwordHash;
};

/// NOT_PLAYED: the voter has no recorded play of the level, so the vote is not taken.
enum class VoteResult { COUNTED, REPEATED, NO_LEVEL, NOT_PLAYED };

/// One play event of a player: an attempt, or a completion (which is also an attempt).
struct PlayInput {
    std::string levelId;
    std::string player;  ///< the external id, "fb_" + social id
    bool completed = false;
    int64_t now = 0;
};

struct VoteInput {
    std::string levelId;
    std::string voter;
    int64_t now = 0;
};

struct VoteOutcome {
    VoteResult result = VoteResult::NO_LEVEL;
    int32_t voteCount = 0;
};
enum class MarkResult { MARKED, NOT_FOUND, NOT_OWNER };

/// Tokens of the rate-limit bucket `key` (whose burst is `burst`).
struct RateTokens {
    std::string key;
    int count = 0;
    double burst = 0;
};

/// A cloud save: its Base64 text and its version, which counts the pushes stored (from 1).
struct SaveRecord {
    std::string data;
    int64_t version = 0;
};

/// Vote batches, each its own transaction with the meaning of `Storage::VoteMany`, sent without
/// waiting for the answers of those before: `Send` starts a batch, `Receive` waits for the outcomes
/// of the oldest batch not yet received (after it has committed). Used by one thread at a time; both
/// throw StorageError when the database fails (a lost connection fails every batch under way).
class VotePipeline {
public:
    virtual ~VotePipeline() = default;
    virtual void Send(std::vector<VoteInput> votes) = 0;
    virtual std::vector<VoteOutcome> Receive() = 0;
};

/// The changes other servers on the database announce (PostgreSQL LISTEN/NOTIFY), on a connection
/// of its own. Used by one thread.
class ChangeListener {
public:
    virtual ~ChangeListener() = default;
    /// The payloads (`Storage::CountChange`'s "WHAT COUNT DETAIL") that arrived, waiting at most
    /// `timeout` for the first; throws StorageError when the connection is lost, and whatever was
    /// announced until a new listener listens is lost with it.
    virtual std::vector<std::string> Wait(std::chrono::milliseconds timeout) = 0;
};

/// Thrown by implementations when the database fails (not for absent rows, which are values).
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A transaction the database ended because it met another one (a deadlock or a serialisation
/// failure): nothing of it was kept, and running it again may well succeed.
class StorageConflict : public StorageError {
public:
    using StorageError::StorageError;
};

/// All methods are safe to call from any thread at once; each call is one transaction.
class Storage {
public:
    virtual ~Storage() = default;

    /// The player id bound to a Facebook id; binds `newPlayerId` when there is none yet.
    virtual std::string BindPlayer(const std::string& facebookId, const std::string& newPlayerId,
                                   int64_t now) = 0;

    /// False when the id is already taken.
    virtual bool InsertLevel(const LevelRecord& level) = 0;
    virtual std::optional<LevelRecord> GetLevel(const std::string& id) = 0;
    /// Replaces name, creator name, data, platform and minBuild; false when there is no such level.
    virtual bool UpdateLevel(const LevelRecord& level) = 0;
    /// Stores the picture (Base64 of the JPEG) and the level's imgURL.
    virtual bool SetPicture(const std::string& levelId, const std::string& jpegBase64,
                            const std::string& imgUrl, int64_t now) = 0;
    /// Base64 of the JPEG.
    virtual std::optional<std::string> GetPicture(const std::string& levelId) = 0;
    /// Every level's stats row (browse keeps them sorted in memory).
    virtual std::vector<LevelStatsRow> AllLevelStats() = 0;
    /// The levels of these ids, in no particular order; unknown ids are left out.
    virtual std::vector<LevelRecord> LevelsById(const std::vector<std::string>& ids) = 0;
    /// The author's levels, newest first.
    virtual LevelPage LevelsByAuthor(const std::string& externalUserId, const std::string& category,
                                     int64_t page, int64_t size) = 0;
    /// Several votes in one transaction (the vote batcher's group commit); outcomes in input order.
    /// One vote per voter and level, and only from a voter who has played it; repeats change nothing.
    virtual std::vector<VoteOutcome> VoteMany(const std::vector<VoteInput>& votes) = 0;
    /// Vote batches pipelined on a connection of their own, or null where that is not available
    /// (SQLite; PostgreSQL opened without vote connections). Each pipeline holds one of them.
    virtual std::unique_ptr<VotePipeline> OpenVotePipeline() { return nullptr; }
    /// Records plays in one transaction: a level's play count grows once per player, its completion
    /// count once per player who completed it; events for ids that are not published levels, and an
    /// author's plays of their own levels (so an author cannot vote for them), are dropped.
    virtual void RecordPlays(const std::vector<PlayInput>& plays) = 0;

    virtual std::optional<SaveRecord> GetSave(const std::string& facebookId, const std::string& bundleId) = 0;
    /// Stores `data` as the next version when the stored record is still `baseVersion` (0: nothing
    /// stored yet), and returns that version; otherwise stores nothing and returns 0 with the stored
    /// record in `current` (version 0 and no data when there is none).
    virtual int64_t PutSave(const std::string& facebookId, const std::string& bundleId,
                            const std::string& data, int64_t baseVersion, int64_t now,
                            SaveRecord* current) = 0;

    virtual void InsertMessages(const std::vector<MessageRecord>& messages) = 0;
    /// Unread, unexpired messages to `toId` of that bundle and type, oldest first.
    virtual std::vector<MessageRecord> ListMessages(const std::string& toId, const std::string& bundleId,
                                                    const std::string& messageType, int64_t nowMs) = 0;
    virtual MarkResult MarkMessage(const std::string& messageId, const std::string& ownerId) = 0;

    /// Creates an account with its password hash; false when the id or the friend code is taken.
    virtual bool CreateSocialUser(const SocialUser& user, const std::string& passwordHash) = 0;
    /// Accounts with exactly this display name, oldest first, at most `limit`.
    virtual std::vector<SocialAccount> SocialAccountsByName(const std::string& name, size_t limit) = 0;
    virtual std::optional<SocialAccount> SocialAccountById(const std::string& id) = 0;
    /// Stores a session: `tokenHash` (the SHA-256 of the token, in hex) is valid until `expiresAt`.
    virtual void AddSocialToken(const std::string& tokenHash, const std::string& userId, int64_t now,
                                int64_t expiresAt) = 0;
    /// The user of an unexpired session; its end (Unix seconds) in `expiresAt` when given.
    virtual std::optional<SocialUser> SocialUserByToken(const std::string& tokenHash, int64_t now,
                                                        int64_t* expiresAt = nullptr) = 0;
    /// Ends one session; false when there was none.
    virtual bool RevokeSocialToken(const std::string& tokenHash) = 0;
    /// Replaces the password hash and ends every session of the account, in one transaction.
    virtual void SetSocialPassword(const std::string& id, const std::string& passwordHash, int64_t now) = 0;
    virtual std::optional<SocialUser> SocialUserById(const std::string& id) = 0;
    virtual std::optional<SocialUser> SocialUserByCode(const std::string& code) = 0;
    virtual std::vector<SocialUser> Friends(const std::string& id) = 0;
    /// Mutual; false when they were friends already.
    virtual bool AddFriendship(const std::string& a, const std::string& b, int64_t now) = 0;

    /// A token bucket kept in the database, so every server on it shares the limit: takes one token
    /// (only checks, when `take` is false) from `key`, which refills `perMinute` a minute up to
    /// `burst`; false when it is empty. `nowMs` is the wall clock; buckets untouched for ten minutes
    /// are swept now and then.
    virtual bool TakeRateToken(const std::string& key, double perMinute, double burst, bool take,
                               int64_t nowMs) = 0;

    /// Takes up to `want` tokens at once from the bucket `key` (the one `TakeRateToken` uses): a lease
    /// that a server spends by itself. Returns how many it took, 0 when the bucket is empty.
    virtual int LeaseRateTokens(const std::string& key, double perMinute, double burst, int want,
                                int64_t nowMs) = 0;
    /// Puts unspent leased tokens back into their buckets, never above a bucket's burst; in one
    /// transaction.
    virtual void ReturnRateTokens(const std::vector<RateTokens>& unspent) = 0;

    /// Counts a change of one kind ("levels", "pictures", "sessions") for the other servers and, over
    /// PostgreSQL, announces it to their listeners as "WHAT COUNT DETAIL" (`detail` says which
    /// entries changed, such as "token HASH"; empty for all of that kind).
    virtual void CountChange(const std::string& what, const std::string& detail = "") = 0;
    /// A listener for what `CountChange` announces, or null where nothing is announced (SQLite).
    virtual std::unique_ptr<ChangeListener> ListenForChanges() { return nullptr; }
    /// Every kind of change with its count so far.
    virtual std::vector<std::pair<std::string, int64_t>> ChangeCounts() = 0;

    /// The newest schema migration applied.
    virtual int SchemaVersion() = 0;

    /// SQLite: how many times the WAL checkpointer has tried to empty and cut the WAL (0 elsewhere).
    virtual uint64_t WalTruncateAttempts() const { return 0; }
};

/// Opens "sqlite:PATH" or "postgres://..." / "postgresql://...", applying migrations. `poolSize` is
/// the number of connections. Over PostgreSQL, `voteWriters` more connections are kept for
/// `VoteMany` alone (one per vote writer, so a writer never waits for a connection); 0 means votes
/// share the pool. SQLite's WAL is cut once writes have paused for a second on `checkpointClock`
/// (which must outlive the storage). Returns null and a reason in `error` on failure.
std::unique_ptr<Storage> OpenStorage(const std::string& url, size_t poolSize, std::string* error,
                                     size_t voteWriters = 0, const Clock& checkpointClock = Clock::Steady());

}  // namespace server
