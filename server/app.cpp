// Start-up order: settings, storage and migrations, word list, remote configuration, routes, listen.
#include "server/app.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "server/routes/routes.h"

namespace server {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

StoredBuckets::StoredBuckets(Storage& storage) : storage(storage) {}

int StoredBuckets::Lease(const std::string& key, double perMinute, double burst, int want) {
    return storage.LeaseRateTokens(key, perMinute, burst, want, Context::NowMillis());
}

bool StoredBuckets::HasToken(const std::string& key, double perMinute, double burst) {
    return storage.TakeRateToken(key, perMinute, burst, false, Context::NowMillis());
}

void StoredBuckets::Return(const std::vector<UnspentTokens>& unspent) {
    std::vector<RateTokens> tokens;
    for (const UnspentTokens& u : unspent)
        tokens.push_back({u.key, u.count, u.burst});
    storage.ReturnRateTokens(tokens);
}

App::~App() {
    if (poller.joinable()) {
        {
            std::lock_guard lock(pollMutex);
            stopPolling = true;
        }
        pollWake.notify_all();
        poller.join();
    }
    // Requests finish first (a waiting vote needs the batcher), then the batcher, then the workers'
    // contexts go away with the front end.
    if (http) {
        http->Shutdown();
        http->Wait();
    }
    // Leased tokens left over go back for the other servers.
    try {
        ctx.limiter.Settle(true);
    } catch (const std::exception&) {
    }
    ctx.limiter.SetShared(nullptr);
    if (ctx.votes) ctx.votes->Stop();
    ctx.passwords.reset();
    http.reset();
}

std::unique_ptr<App> App::Create(const Settings& settings, std::string* error, const Clock& timeoutClock,
                                 const Clock& cacheClock) {
    std::unique_ptr<App> app(new App());
    Context& ctx = app->ctx;
    ctx.settings = settings;
    ctx.pageCache = std::make_unique<ResponseCache>(std::chrono::milliseconds(2000),
                                                    std::chrono::milliseconds(10000), 2048, cacheClock, true);
    ctx.limiter.SetEnabled(settings.rateLimits);
    if (settings.db.rfind("sqlite:", 0) == 0) {
        std::error_code ec;
        auto parent = std::filesystem::path(settings.db.substr(7)).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    }
    std::string reason;
    bool sqlite = settings.db.rfind("sqlite:", 0) == 0;
    // Over PostgreSQL several servers may answer for one deployment; an address made up from one
    // process's listen address would be wrong for the others and dead once it stops.
    if (!sqlite && settings.publicUrl.empty()) {
        *error = "the PostgreSQL backend needs --public-url (the address players reach the servers at)";
        return nullptr;
    }
    // SQLite has one writer anyway. On PostgreSQL each batch is one statement; one writer per I/O
    // thread keeps batches coming while others run (more writers wait on each other's counter rows).
    size_t writers = settings.voteWriters ? settings.voteWriters : sqlite ? 1 : settings.threads;
    // Each I/O thread may hold one connection while another waits for a write (twice the threads);
    // over PostgreSQL each vote writer has a connection of its own besides.
    ctx.storage = OpenStorage(settings.db, settings.threads * 2, &reason, sqlite ? 0 : writers);
    if (!ctx.storage) {
        *error = "cannot open database: " + reason;
        return nullptr;
    }
    if (!sqlite) {
        ctx.sharedDatabase = true;
        // Several servers may share a PostgreSQL database: their limits hold in total.
        app->sharedBuckets = std::make_unique<StoredBuckets>(*ctx.storage);
        ctx.limiter.SetShared(app->sharedBuckets.get());
    }
    ctx.votes = std::make_unique<VoteBatcher>(*ctx.storage, writers);
    ctx.browseIndex = std::make_unique<BrowseIndex>(*ctx.storage, !sqlite);
    try {
        ctx.browseIndex->Refresh();
    } catch (const std::exception& e) {
        *error = std::string("cannot read the levels: ") + e.what();
        return nullptr;
    }
    try {
        PasswordCost cost{uint64_t(settings.passwordPasses), uint64_t(settings.passwordMemoryKib)};
        ctx.passwords = std::make_unique<PasswordHasher>(cost, std::max<size_t>(1, settings.threads / 2));
    } catch (const std::exception& e) {
        *error = e.what();
        return nullptr;
    }
    ctx.words.LoadList(std::string_view(BUILT_IN_WORD_LIST, BUILT_IN_WORD_LIST_SIZE));
    if (!settings.configFile.empty()) {
        auto text = ReadFile(settings.configFile);
        if (!text) {
            *error = "cannot read --config-file " + settings.configFile;
            return nullptr;
        }
        if (nlohmann::json::parse(*text, nullptr, false).is_discarded()) {
            *error = "--config-file " + settings.configFile + " is not valid JSON";
            return nullptr;
        }
        ctx.remoteConfig = std::move(*text);
    }
    if (!app->log.Open(settings.accessLog, &reason)) {
        *error = reason;
        return nullptr;
    }
    AddAllRoutes(app->router, ctx);
    ServerOptions options;
    options.host = settings.listenHost;
    options.port = settings.listenPort;
    options.threads = settings.threads;
    options.readTimeout = std::chrono::milliseconds(settings.readTimeoutMs);
    options.idleTimeout = std::chrono::milliseconds(settings.idleTimeoutMs);
    options.timeoutClock = &timeoutClock;
    // Descriptors kept back for the database pool, the SQLite writer and WAL, the access log and the
    // acceptors, with room to spare.
    size_t fitting = DefaultConnectionLimit(64 + settings.threads * 6);
    options.maxConnections = settings.maxConnections ? std::min(settings.maxConnections, fitting) : fitting;
    options.maxConnectionsPerAddress = settings.maxConnectionsPerAddress;
    options.reusePort = settings.reusePort;
    for (const std::string& cidr : settings.trustedProxies)
        if (auto block = ParseCidr(cidr)) options.trustedProxies.push_back(*block);
    app->http = std::make_unique<HttpServer>(options, app->router, app->log);
    return app;
}

bool App::Start(std::string* error) {
    if (!http->Listen(error)) return false;
    ctx.publicUrl = ctx.settings.publicUrl;
    if (ctx.publicUrl.empty()) {
        bool v6 = ctx.settings.listenHost.find(':') != std::string::npos;
        std::string host = v6 ? "[" + ctx.settings.listenHost + "]" : ctx.settings.listenHost;
        if (host == "0.0.0.0") host = "127.0.0.1";
        ctx.publicUrl = "http://" + host + ":" + std::to_string(http->Port()) + "/";
    }
    if (ctx.sharedDatabase) {
        PollChanges();  // what is current now is no news
        poller = std::thread([this] { WatchChanges(); });
    }
    ctx.browseIndex->Start();
    http->Launch();
    return true;
}

// Listens for the changes other servers announce. When the listening connection is lost, the
// announcements meanwhile are lost with it: the counts are polled every CHANGE_POLL until a new
// listener is up, and once more right after it listens, so nothing announced in between is missed.
void App::WatchChanges() {
    std::unique_ptr<ChangeListener> listener;
    auto settled = std::chrono::steady_clock::now();
    auto stopped = [this](std::chrono::milliseconds wait) {
        std::unique_lock lock(pollMutex);
        return pollWake.wait_for(lock, wait, [this] { return stopPolling; });
    };
    while (!stopped(std::chrono::milliseconds(0))) {
        try {
            if (!listener) {
                listener = ctx.storage->ListenForChanges();
                PollChanges();
            }
            // A short wait, so that shutting down never waits long for this thread.
            for (const std::string& payload : listener->Wait(std::chrono::milliseconds(100)))
                ApplyChange(payload);
            // Leased tokens that ran out go back about once a second, even when no request comes.
            if (std::chrono::steady_clock::now() - settled > std::chrono::seconds(1)) {
                ctx.limiter.Settle();
                settled = std::chrono::steady_clock::now();
            }
        } catch (const std::exception& e) {
            // The database is away for now: poll until it is back; the caches' own ages still bound
            // what is served meanwhile.
            std::cerr << "[server] listening for changes failed: " << e.what() << "\n";
            listener.reset();
            if (stopped(Context::CHANGE_POLL)) break;
            try {
                PollChanges();
            } catch (const std::exception&) {
            }
        }
    }
}

void App::ApplyChange(const std::string& payload) {
    std::istringstream in(payload);
    std::string what, detail;
    int64_t count = 0;
    in >> what >> count;
    std::getline(in >> std::ws, detail);
    {
        std::lock_guard lock(pollMutex);
        int64_t& seen = seenChanges[what];
        seen = std::max(seen, count);
    }
    Forget(what, detail);
}

void App::PollChanges() {
    std::vector<std::string> changed;
    {
        std::lock_guard lock(pollMutex);
        for (const auto& [what, count] : ctx.storage->ChangeCounts()) {
            auto [seen, first] = seenChanges.try_emplace(what, count);
            if (first || seen->second >= count) continue;
            seen->second = count;
            changed.push_back(what);
        }
    }
    for (const std::string& what : changed)
        Forget(what, "");
}

// Changes made here were applied to the caches already; dropping them again costs one reload.
void App::Forget(const std::string& what, const std::string& detail) {
    if (what == "levels") {
        // The browse orders are rebuilt on their own thread; browse requests wait for that.
        ctx.browseIndex->Stale();
        ctx.browseCache.Invalidate();
        ctx.pageCache->Invalidate();
    }
    if (what == "pictures") {
        ctx.pictureCache.Invalidate();
        ctx.browseCache.Invalidate();
        ctx.pageCache->Invalidate();
    }
    if (what == "sessions") {
        if (detail.rfind("token ", 0) == 0)
            ctx.tokens.Erase(detail.substr(6));
        else if (detail.rfind("user ", 0) == 0)
            ctx.tokens.EraseUser(detail.substr(5));
        else
            ctx.tokens.Clear();
    }
}

}  // namespace server
