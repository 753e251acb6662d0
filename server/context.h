// What every route handler shares: settings, storage, the word filter, limits and caches.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/browse_index.h"
#include "server/name_filter.h"
#include "server/password.h"
#include "server/rate_limiter.h"
#include "server/response_cache.h"
#include "server/settings.h"
#include "server/storage/storage.h"
#include "server/vote_batcher.h"

namespace server {

/// Sessions seen recently, keyed by the token's hash, so identity checks seldom reach the database.
/// An entry lives `TTL` and never past its session's end. A log-out or password change made through
/// this server drops its entries at once; made through another server over the same database, when
/// this one next learns of the change (`Context::CHANGE_POLL`), else at the latest after `TTL`.
/// Thread-safe.
class TokenCache {
public:
    static constexpr std::chrono::seconds TTL{30};
    std::optional<SocialUser> Get(const std::string& tokenHash);
    /// `expiresAt`: the session's end, Unix seconds.
    void Put(const std::string& tokenHash, const SocialUser& user, int64_t expiresAt);
    void Erase(const std::string& tokenHash);
    /// Forgets every session of one account.
    void EraseUser(const std::string& userId);
    /// Forgets every session.
    void Clear();

private:
    struct Entry {
        SocialUser user;
        std::chrono::steady_clock::time_point stored;
        int64_t expiresAt;
    };
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
};

/// Built once at start-up; handlers on every I/O thread use it concurrently.
struct Context {
    Settings settings;
    std::string publicUrl;  ///< resolved, ends with "/"
    std::unique_ptr<Storage> storage;
    std::unique_ptr<VoteBatcher> votes;        ///< group commit of votes over `storage`
    std::unique_ptr<BrowseIndex> browseIndex;  ///< the sorted browse orders over `storage`
    NameFilter words;
    std::unique_ptr<PasswordHasher> passwords;
    RateLimiter limiter{true};
    /// Browse answers: fresh about 2 s, refreshed off the I/O threads, never served older than 10 s.
    ResponseCache browseCache{std::chrono::milliseconds(2000), std::chrono::milliseconds(10000), 2048,
                              Clock::Steady(), true};
    ResponseCache pictureCache{std::chrono::milliseconds(60000), std::chrono::milliseconds(120000), 256};
    /// The `level/ID` pages (a leading status letter, then the HTML): the browse answers' freshness,
    /// dropped with them. Built by `App::Create` on the clock it is handed.
    std::unique_ptr<ResponseCache> pageCache;
    TokenCache tokens;
    std::string remoteConfig = "{}";
    /// Several servers share the database (PostgreSQL): changes are counted there for the others.
    bool sharedDatabase = false;

    /// After a change of one kind ("levels", "pictures", "sessions") made here: this server's own
    /// caches were updated by the caller; the other servers hear of it at once (PostgreSQL NOTIFY)
    /// and drop theirs: all of that kind, or only what `detail` names ("token HASH" for one
    /// session, "user ID" for every session of an account).
    void Changed(const char* what, const std::string& detail = "");
    /// How often a server polls the change counts while it cannot listen for announcements (its
    /// listening connection was lost and is being made anew): what another server changed meanwhile
    /// is seen within this (plus one database read).
    static constexpr std::chrono::milliseconds CHANGE_POLL{1000};

    static int64_t NowSeconds();
    static int64_t NowMillis();
};

}  // namespace server
