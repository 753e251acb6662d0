// Context helpers: the token cache and clocks.
#include "server/context.h"

namespace server {

std::optional<SocialUser> TokenCache::Get(const std::string& tokenHash) {
    std::lock_guard lock(mutex);
    auto found = entries.find(tokenHash);
    if (found == entries.end()) return std::nullopt;
    if (std::chrono::steady_clock::now() - found->second.stored > TTL) {
        entries.erase(found);
        return std::nullopt;
    }
    return found->second.user;
}

void TokenCache::Put(const std::string& tokenHash, const SocialUser& user) {
    std::lock_guard lock(mutex);
    if (entries.size() > 100000) entries.clear();
    entries[tokenHash] = Entry{user, std::chrono::steady_clock::now()};
}

void TokenCache::Erase(const std::string& tokenHash) {
    std::lock_guard lock(mutex);
    entries.erase(tokenHash);
}

void TokenCache::EraseUser(const std::string& userId) {
    std::lock_guard lock(mutex);
    std::erase_if(entries, [&](const auto& item) { return item.second.user.id == userId; });
}

void TokenCache::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

void Context::Changed(const char* what, const std::string& detail) {
    if (sharedDatabase) storage->CountChange(what, detail);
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
