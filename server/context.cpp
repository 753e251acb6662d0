// Context helpers: the token cache and clocks.
#include "server/context.h"

namespace server {

std::optional<SocialUser> TokenCache::Get(const std::string& token) {
    std::lock_guard lock(mutex);
    auto found = entries.find(token);
    if (found == entries.end()) return std::nullopt;
    if (std::chrono::steady_clock::now() - found->second.stored > std::chrono::minutes(5)) {
        entries.erase(found);
        return std::nullopt;
    }
    return found->second.user;
}

void TokenCache::Put(const std::string& token, const SocialUser& user) {
    std::lock_guard lock(mutex);
    if (entries.size() > 100000) entries.clear();
    entries[token] = Entry{user, std::chrono::steady_clock::now()};
}

int64_t Context::NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t Context::NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace server
