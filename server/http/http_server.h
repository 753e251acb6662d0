// The HTTP front end: Beast over Asio with C++20 coroutines, one io_context and acceptor per thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/client_address.h"
#include "server/clock.h"
#include "server/http/access_log.h"
#include "server/http/router.h"

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 8787;  ///< 0 picks a free port (see `HttpServer::Port`)
    size_t threads = 1;
    size_t headerLimit = 16 * 1024;  ///< bytes of request line and headers; more is answered 413
    std::chrono::milliseconds readTimeout{10000};   ///< a started request must arrive within this (408)
    std::chrono::milliseconds idleTimeout{30000};   ///< a kept-alive connection may idle this long
    std::chrono::milliseconds drainTimeout{10000};  ///< graceful shutdown waits at most this
    /// The clock the read and idle time-outs count on; must outlive the server. Any other clock than
    /// `Clock::Steady()` is looked at every `CLOCK_POLL` of real time, so a test can step it past a
    /// time-out instead of sleeping across it.
    const Clock* timeoutClock = &Clock::Steady();
    static constexpr std::chrono::milliseconds CLOCK_POLL{5};
    /// Open connections at most, in all and from one address; more are answered 503 and closed at
    /// once. The total must stay below the process's file limit (see `DefaultConnectionLimit`).
    size_t maxConnections = 4096;
    size_t maxConnectionsPerAddress = 256;
    /// SO_REUSEPORT: other processes may bind the same port and take a share of its connections.
    bool reusePort = false;
    /// Peers whose Forwarded / X-Forwarded-For headers name the client (`Request::remote`).
    std::vector<Cidr> trustedProxies;
};

/// Raises the soft limit of open files to the hard limit and returns how many connections fit
/// below it, leaving `reserve` descriptors for database connections, files and the acceptors.
size_t DefaultConnectionLimit(size_t reserve);

/// Owns the worker threads. `Start`, `Shutdown` and `Wait` may be called from any one controlling
/// thread; `Shutdown` may also be called from a signal-free context of any thread. The router and
/// log must outlive the server.
class HttpServer {
public:
    HttpServer(ServerOptions options, const Router& router, AccessLog& log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Binds (one acceptor per thread; see `ServerOptions::reusePort`); false and a reason on failure.
    bool Listen(std::string* error);
    /// Starts the worker threads (after `Listen`).
    void Launch();
    /// `Listen` then `Launch`.
    bool Start(std::string* error);
    /// The bound port (after `Start`).
    uint16_t Port() const;
    /// Stops accepting, closes idle connections, lets open requests finish (up to the drain time-out).
    void Shutdown();
    /// Joins the worker threads.
    void Wait();
    /// Connections open now.
    size_t OpenConnections() const;
    /// How many accepts have failed so far (for example for want of file descriptors).
    uint64_t AcceptFailures() const;
    /// Blocks until SIGTERM or SIGINT, then shuts down and waits.
    void RunUntilSignal();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace server
