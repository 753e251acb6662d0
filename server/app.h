// The assembled server: settings, storage, routes and the HTTP front end.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/context.h"
#include "server/http/access_log.h"
#include "server/http/http_server.h"
#include "server/http/router.h"
#include "server/settings.h"

namespace server {

/// The rate-limit buckets in the database that every server on it shares.
class StoredBuckets final : public SharedBuckets {
public:
    explicit StoredBuckets(Storage& storage);
    int Lease(const std::string& key, double perMinute, double burst, int want) override;
    bool HasToken(const std::string& key, double perMinute, double burst) override;
    void Return(const std::vector<UnspentTokens>& unspent) override;

private:
    Storage& storage;
};

/// One server instance. Create, Start, then RunUntilSignal (the binary) or Shutdown + Wait (tests).
class App {
public:
    /// Opens the storage (migrating it), loads the word list and remote configuration; null and a
    /// reason on failure. The HTTP read and idle time-outs count on `timeoutClock`, the level pages'
    /// cache on `cacheClock` (tests step them); both must outlive the app.
    static std::unique_ptr<App> Create(const Settings& settings, std::string* error,
                                       const Clock& timeoutClock = Clock::Steady(),
                                       const Clock& cacheClock = Clock::Steady());
    ~App();

    bool Start(std::string* error);
    uint16_t Port() const { return http->Port(); }
    const HttpServer& Http() const { return *http; }
    void RunUntilSignal() { http->RunUntilSignal(); }
    void Shutdown() { http->Shutdown(); }
    void Wait() { http->Wait(); }
    Context& GetContext() { return ctx; }
    /// Reads the change counts once and drops the caches another server made stale. Over PostgreSQL
    /// the change thread listens for announcements instead and calls this only to catch up: once
    /// each time it starts listening, and every `Context::CHANGE_POLL` while it cannot.
    void PollChanges();
    /// The route table, for calling handlers without sockets (fuzzing).
    const Router& GetRouter() const { return router; }

private:
    App() = default;
    Context ctx;
    std::unique_ptr<StoredBuckets> sharedBuckets;
    AccessLog log;
    Router router;
    std::unique_ptr<HttpServer> http;
    void WatchChanges();
    /// Applies one announcement "WHAT COUNT DETAIL" of `Storage::CountChange`.
    void ApplyChange(const std::string& payload);
    void Forget(const std::string& what, const std::string& detail);
    std::map<std::string, int64_t> seenChanges;
    std::thread poller;
    std::mutex pollMutex;
    std::condition_variable pollWake;
    bool stopPolling = false;
};

/// The word list built into the binary (assets/Data/dirty_words at configure time).
extern const char* const BUILT_IN_WORD_LIST;
extern const size_t BUILT_IN_WORD_LIST_SIZE;

}  // namespace server
