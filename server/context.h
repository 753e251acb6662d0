// What every route handler shares: settings, storage, the word filter, limits and caches.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "formats/word_filter.h"
#include "server/rate_limiter.h"
#include "server/response_cache.h"
#include "server/settings.h"
#include "server/storage/storage.h"
#include "server/vote_batcher.h"

namespace server {

/// Social access tokens seen recently, so identity checks seldom reach the database. Thread-safe.
class TokenCache {
public:
    std::optional<SocialUser> Get(const std::string& token);
    void Put(const std::string& token, const SocialUser& user);

private:
    struct Entry {
        SocialUser user;
        std::chrono::steady_clock::time_point stored;
    };
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
};

/// Built once at start-up; handlers on every I/O thread use it concurrently.
struct Context {
    Settings settings;
    std::string publicUrl;  ///< resolved, ends with "/"
    std::unique_ptr<Storage> storage;
    std::unique_ptr<VoteBatcher> votes;  ///< group commit of votes over `storage`
    formats::WordFilter words;
    RateLimiter limiter{true};
    ResponseCache browseCache{std::chrono::milliseconds(2000)};
    ResponseCache pictureCache{std::chrono::milliseconds(60000), 256};
    TokenCache tokens;
    std::string remoteConfig = "{}";

    static int64_t NowSeconds();
    static int64_t NowMillis();
};

}  // namespace server
