// Beast/Asio front end. The only translation unit that includes Beast (slow to compile).
#include <utility>  // before Asio: Boost 1.74 with GCC 12 needs it

#include "server/http/connection_slots.h"
#include "server/http/http_server.h"

#include "formats/word_filter.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <cctype>
#include <iostream>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

struct SessionEntry {
    tcp::socket* socket = nullptr;
    uint64_t slot = 0;            ///< its id in `ConnectionSlots`
    bool idle = true;             ///< waiting for the first byte of a request
    bool busy = false;            ///< handling a whole request
    bool closeRequested = false;  ///< chosen to make room: close at the next chance
};

// An asynchronous handler's answer, waited for by its connection's coroutine, which wakes when the
// worker cancels the timer that waits forever.
struct Pending {
    explicit Pending(asio::io_context::executor_type executor) : timer(executor) {}
    asio::steady_timer timer;
    Response response;
    bool done = false;
};

struct Worker final : RequestThread {
    void Post(std::function<void()> work) override { asio::post(ioc, std::move(work)); }

    asio::io_context ioc{1};
    // Destroyed before the context (members go in reverse order), never inside a coroutine frame
    // that the context's destructor may be the one to free.
    asio::steady_timer acceptPause{ioc};
    std::unique_ptr<tcp::acceptor> acceptor;
    std::list<SessionEntry*> sessions;
    std::thread thread;
    // Answers handed over from other threads (a vote batch answers many at once): the first one
    // queued posts one drain to the worker, which hands out every answer queued until it runs, so
    // a batch wakes each worker once, not once per answer.
    std::mutex answerMutex;
    std::vector<std::pair<std::shared_ptr<Pending>, Response>> answers;
    bool drainPosted = false;

    void Deliver(std::shared_ptr<Pending> target, Response response) {
        {
            std::lock_guard lock(answerMutex);
            answers.emplace_back(std::move(target), std::move(response));
            if (drainPosted) return;
            drainPosted = true;
        }
        asio::post(ioc, [this] { DrainAnswers(); });
    }

    void DrainAnswers() {
        std::vector<std::pair<std::shared_ptr<Pending>, Response>> ready;
        {
            std::lock_guard lock(answerMutex);
            ready.swap(answers);
            drainPosted = false;
        }
        for (auto& [target, response] : ready) {
            target->response = std::move(response);
            target->done = true;
            target->timer.cancel();
        }
    }
};

// A read/write deadline that cancels the socket's operations, so a 408 can still be written. On the
// steady clock it is one timer; on another clock (a test's) a short real timer looks at that clock
// until it passes the deadline.
class Deadline {
public:
    Deadline(tcp::socket& s, const Clock& c) : socket(s), clock(c), timer(s.get_executor()) {}
    void Arm(std::chrono::milliseconds duration) {
        fired = false;
        unsigned armed = ++generation;
        if (&clock == &Clock::Steady()) {
            timer.expires_after(duration);
            timer.async_wait([this, armed](error_code ec) {
                if (!ec && armed == generation) Fire();
            });
            return;
        }
        due = clock.Now() + duration;
        Watch(armed);
    }
    void Disarm() {
        ++generation;
        timer.cancel();
    }
    bool Fired() const { return fired; }

private:
    // The look may already be queued as done when the session (and this deadline) ends: the handler
    // then finds its token expired and touches nothing.
    void Watch(unsigned armed) {
        timer.expires_after(ServerOptions::CLOCK_POLL);
        timer.async_wait([this, armed, token = std::weak_ptr<int>(alive)](error_code ec) {
            if (token.expired() || ec || armed != generation) return;
            if (clock.Now() >= due) {
                Fire();
            } else {
                Watch(armed);
            }
        });
    }
    void Fire() {
        fired = true;
        error_code ignored;
        socket.cancel(ignored);
    }

    tcp::socket& socket;
    const Clock& clock;
    asio::steady_timer timer;
    Clock::time_point due;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    unsigned generation = 0;
    bool fired = false;
};

std::string_view ReasonFor(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 408:
            return "request time-out";
        case 413:
            return "request too large";
        case 415:
            return "unsupported content type";
        default:
            return "error";
    }
}

bool IsCleanHeader(std::string_view value) {
    return value.find('\0') == std::string_view::npos && formats::IsValidUtf8(value);
}

// The media type before any parameters, compared without case.
bool HasContentType(std::string_view value, BodyKind body) {
    std::string_view type = value.substr(0, value.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
        type.remove_suffix(1);
    return beast::iequals(type, body == BodyKind::JSON ? "application/json" : "multipart/form-data");
}

Response ErrorResponse(int status, std::string_view reason = {}) {
    Response r;
    r.status = status;
    r.body = "{\"error\":\"" + JsonEscape(reason.empty() ? ReasonFor(status) : reason) + "\"}";
    return r;
}

// Answers a connection over the limits without waiting on it: one non-blocking send, then close.
void Refuse(tcp::socket& socket) {
    static constexpr std::string_view BODY = "{\"error\":\"too many connections\"}";
    static const std::string ANSWER =
        "HTTP/1.1 503 Service Unavailable\r\nServer: ostrilon-server\r\n"
        "Content-Type: application/json\r\nX-Content-Type-Options: nosniff\r\n"
        "Retry-After: 5\r\nConnection: close\r\nContent-Length: " +
        std::to_string(BODY.size()) + "\r\n\r\n" + std::string(BODY);
    error_code ec;
    [[maybe_unused]] auto sent =
        ::send(socket.native_handle(), ANSWER.data(), ANSWER.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    socket.close(ec);
}

bool OutOfDescriptors(const error_code& ec) {
    return ec == boost::system::errc::too_many_files_open ||
           ec == boost::system::errc::too_many_files_open_in_system ||
           ec == boost::system::errc::no_buffer_space || ec == boost::system::errc::not_enough_memory;
}

}  // namespace

size_t DefaultConnectionLimit(size_t reserve) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024 > reserve ? 1024 - reserve : 16;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    size_t files = limit.rlim_cur == RLIM_INFINITY ? 1u << 20 : size_t(limit.rlim_cur);
    return files > reserve + 16 ? files - reserve : 16;
}

struct HttpServer::Impl {
    ServerOptions options;
    const Router& router;
    AccessLog& log;
    std::vector<std::unique_ptr<Worker>> workers;
    std::atomic<bool> stopping{false};
    std::atomic<uint64_t> acceptFailures{0};
    uint16_t port = 0;
    size_t maxBodyLimit = 0;

    ConnectionSlots connections;

    Impl(ServerOptions o, const Router& r, AccessLog& l)
        : options(std::move(o)),
          router(r),
          log(l),
          connections(options.maxConnections, options.maxConnectionsPerAddress, options.trustedProxies) {}

    bool Bind(std::string* error) {
        error_code ec;
        auto address = asio::ip::make_address(options.host, ec);
        if (ec) {
            *error = "bad listen address " + options.host;
            return false;
        }
        uint16_t bindPort = options.port;
        // Without reuse-port the port is this process's alone: one socket is bound and every worker
        // accepts on its own duplicate of it, so a second process on the same port fails to start.
        // With it, each worker binds its own SO_REUSEPORT socket and other processes may join.
        for (size_t i = 0; i < std::max<size_t>(options.threads, 1); ++i) {
            auto worker = std::make_unique<Worker>();
            auto acceptor = std::make_unique<tcp::acceptor>(worker->ioc);
            tcp::endpoint endpoint(address, bindPort);
            if (i > 0 && !options.reusePort) {
                int copy = ::dup(workers.front()->acceptor->native_handle());
                if (copy < 0) ec = error_code(errno, boost::system::system_category());
                if (!ec) acceptor->assign(endpoint.protocol(), copy, ec);
                if (ec && copy >= 0) ::close(copy);
            } else {
                acceptor->open(endpoint.protocol(), ec);
                if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
                if (!ec && options.reusePort) {
                    int one = 1;
                    if (::setsockopt(acceptor->native_handle(), SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) !=
                        0)
                        ec = error_code(errno, boost::system::system_category());
                }
                if (!ec) acceptor->bind(endpoint, ec);
                if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
            }
            if (ec) {
                *error =
                    "cannot listen on " + options.host + ":" + std::to_string(bindPort) + ": " + ec.message();
                if (ec == boost::system::errc::address_in_use && !options.reusePort)
                    *error += " (another process may hold it; --reuse-port lets several share a port)";
                return false;
            }
            // The first acceptor picks the port when 0 was asked; the others share it.
            bindPort = acceptor->local_endpoint().port();
            worker->acceptor = std::move(acceptor);
            workers.push_back(std::move(worker));
        }
        port = bindPort;
        return true;
    }

    asio::awaitable<void> Accept(Worker& worker) {
        while (!stopping) {
            error_code ec;
            tcp::socket socket =
                co_await worker.acceptor->async_accept(asio::redirect_error(asio::use_awaitable, ec));
            if (ec) {
                if (stopping || ec == asio::error::operation_aborted) break;
                ++acceptFailures;
                // Out of descriptors: the pending connection stays queued, so accepting again at once
                // would spin. Wait for open connections to finish instead.
                if (OutOfDescriptors(ec)) {
                    worker.acceptPause.expires_after(std::chrono::milliseconds(100));
                    co_await worker.acceptPause.async_wait(asio::redirect_error(asio::use_awaitable, ec));
                }
                continue;
            }
            std::string remote;
            if (auto endpoint = socket.remote_endpoint(ec); !ec) remote = endpoint.address().to_string();
            ConnectionSlots::Admission admission;
            if (!ec) admission = connections.Open(remote);
            if (!admission.admitted) {
                Refuse(socket);
                continue;
            }
            if (admission.victim) CloseChosen(*admission.victim);
            socket.set_option(tcp::no_delay(true), ec);
            asio::co_spawn(worker.ioc, Session(worker, std::move(socket), std::move(remote), admission.id),
                           asio::detached);
        }
    }

    Request ToRequest(http::request<http::string_body>& message, const std::string& remote) {
        Request request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        for (const auto& field : message) {
            std::string name(field.name_string());
            for (char& c : name)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            request.headers.emplace_back(std::move(name), std::string(field.value()));
        }
        request.body = std::move(message.body());
        request.remote = remote;
        if (!options.trustedProxies.empty()) {
            // A header sent several times counts as one comma-separated list, in order.
            std::string forwarded, xForwardedFor;
            for (const auto& [name, value] : request.headers) {
                std::string* list = name == "forwarded"         ? &forwarded
                                    : name == "x-forwarded-for" ? &xForwardedFor
                                                                : nullptr;
                if (list) *list += (list->empty() ? "" : ",") + value;
            }
            request.remote = ClientAddress(remote, forwarded, xForwardedFor, options.trustedProxies);
        }
        return request;
    }

    Response Dispatch(const Route* route, Request& request) {
        try {
            return route->handler(request);
        } catch (const std::exception& e) {
            std::cerr << "[server] " << request.method << " /" << request.path << " failed: " << e.what()
                      << "\n";
            return ErrorResponse(500, "internal error");
        }
    }

    // The answer arrives from another thread: it is handed to this connection's worker (see
    // `Worker::Deliver`), which wakes the coroutine.
    asio::awaitable<Response> DispatchAsync(Worker& worker, const Route* route, Request& request) {
        auto pending = std::make_shared<Pending>(worker.ioc.get_executor());
        pending->timer.expires_at(asio::steady_timer::time_point::max());
        auto shared = std::make_shared<std::shared_ptr<Pending>>(pending);
        Worker* to = &worker;
        Respond respond = [shared, to](Response response) {
            // Hand the only other reference to the worker, so the timer is never touched elsewhere.
            std::shared_ptr<Pending> target = std::move(*shared);
            if (!target) return;
            if (to->ioc.get_executor().running_in_this_thread()) {
                target->response = std::move(response);
                target->done = true;
                target->timer.cancel();
                return;
            }
            to->Deliver(std::move(target), std::move(response));
        };
        try {
            route->asyncHandler(request, std::move(respond));
        } catch (const std::exception& e) {
            std::cerr << "[server] " << request.method << " /" << request.path << " failed: " << e.what()
                      << "\n";
            co_return ErrorResponse(500, "internal error");
        }
        error_code ec;
        while (!pending->done)
            co_await pending->timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        co_return std::move(pending->response);
    }

    // The response is taken by value: GCC 12 may end temporaries of a co_await expression too early.
    asio::awaitable<bool> Write(tcp::socket& socket, Deadline& deadline, Response response, bool keepAlive,
                                const std::string& method, const std::string& path, std::string_view remote,
                                std::chrono::steady_clock::time_point started) {
        http::response<http::string_body> message{static_cast<http::status>(response.status), 11};
        message.set(http::field::server, "ostrilon-server");
        message.set(http::field::content_type, response.contentType);
        // No answer is ever to be read as another type than the one it names.
        message.set("X-Content-Type-Options", "nosniff");
        for (const auto& [name, value] : response.headers)
            message.set(name, value);
        message.body() = response.body;
        message.keep_alive(keepAlive);
        message.prepare_payload();
        // A HEAD answer is the GET answer's head: its Content-Length, no body.
        if (method == "HEAD") message.body().clear();
        deadline.Arm(options.readTimeout);
        error_code ec;
        co_await http::async_write(socket, message, asio::redirect_error(asio::use_awaitable, ec));
        deadline.Disarm();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        log.Write(remote, method, path, response.status, response.body.size(), ms);
        co_return !ec;
    }

    // What reading one request gave: a request to hand to its route, an answer that ends the
    // connection (the body was not read or the request is broken), or nothing (the peer left).
    struct Incoming {
        std::string method = "-", path = "-";
        const Route* route = nullptr;
        Request request;
        bool keepAlive = false;
        std::optional<Response> refusal;
        bool ready = false;
    };

    // The connection chosen to make room closes on its own thread: at once unless it is handling a
    // request, which it then finishes (answered with "Connection: close").
    void CloseChosen(uint64_t slot) {
        for (auto& worker : workers)
            asio::post(worker->ioc, [w = worker.get(), slot] {
                for (SessionEntry* entry : w->sessions) {
                    if (entry->slot != slot) continue;
                    error_code ec;
                    entry->closeRequested = true;
                    if (!entry->busy) entry->socket->cancel(ec);
                    return;
                }
            });
    }

    // Idle: waits for the first byte of the next request; false when the connection should end.
    asio::awaitable<bool> AwaitNextRequest(SessionEntry& entry, tcp::socket& socket, Deadline& deadline) {
        entry.idle = true;
        deadline.Arm(options.idleTimeout);
        error_code ec;
        co_await socket.async_wait(tcp::socket::wait_read, asio::redirect_error(asio::use_awaitable, ec));
        deadline.Disarm();
        entry.idle = false;
        co_return !ec && !stopping;
    }

    // The checks made on the header alone, before any body byte is read. Each refusal is answered
    // and the connection closed, since the body is left unread.
    std::optional<Response> CheckHeader(http::request_parser<http::string_body>& parser, Incoming& in) {
        auto& header = parser.get();
        in.method = std::string(header.method_string());
        if (!ParseTarget(header.target(), in.request.path, in.request.query))
            return ErrorResponse(400, "bad request target");
        in.path = in.request.path;
        bool pathKnown = false;
        in.route = router.Find(in.method, in.request.path, &pathKnown);
        if (!in.route) return ErrorResponse(pathKnown ? 405 : 404);
        if (parser.content_length() && *parser.content_length() > in.route->bodyLimit)
            return ErrorResponse(413, "body too large");
        for (const auto& field : header)
            if (!IsCleanHeader(field.value())) return ErrorResponse(400, "header is not UTF-8 without NUL");
        bool hasBody = parser.chunked() || (parser.content_length() && *parser.content_length() > 0);
        if (hasBody && !HasContentType(header[http::field::content_type], in.route->body))
            return ErrorResponse(415, in.route->body == BodyKind::JSON
                                          ? "expected Content-Type: application/json"
                                          : "expected multipart/form-data");
        return std::nullopt;
    }

    // Why a read failed, as the answer to send; none when the peer simply went away.
    std::optional<Response> ReadFailure(error_code ec, const Deadline& deadline) {
        if (deadline.Fired()) return ErrorResponse(408);
        if (ec == http::error::header_limit || ec == http::error::body_limit) return ErrorResponse(413);
        if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted ||
            ec == asio::error::connection_reset || ec == asio::error::eof)
            return std::nullopt;
        return ErrorResponse(400, "malformed HTTP");
    }

    asio::awaitable<void> ReadRequest(tcp::socket& socket, beast::flat_buffer& buffer, Deadline& deadline,
                                      const std::string& remote, Incoming& in) {
        http::request_parser<http::string_body> parser;
        parser.header_limit(std::uint32_t(options.headerLimit));
        parser.body_limit(maxBodyLimit);
        error_code ec;
        deadline.Arm(options.readTimeout);
        co_await http::async_read_header(socket, buffer, parser,
                                         asio::redirect_error(asio::use_awaitable, ec));
        if (!ec) {
            in.refusal = CheckHeader(parser, in);
            if (in.refusal) {
                deadline.Disarm();
                co_return;
            }
            parser.body_limit(in.route->bodyLimit);
            // libcurl asks before sending bodies over 1 KiB and would otherwise wait a second.
            if (!parser.is_done() && beast::iequals(parser.get()[http::field::expect], "100-continue")) {
                static constexpr std::string_view CONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
                co_await asio::async_write(socket, asio::buffer(CONTINUE.data(), CONTINUE.size()),
                                           asio::redirect_error(asio::use_awaitable, ec));
            }
            if (!ec && !parser.is_done())
                co_await http::async_read(socket, buffer, parser,
                                          asio::redirect_error(asio::use_awaitable, ec));
        }
        deadline.Disarm();
        if (ec) {
            in.refusal = ReadFailure(ec, deadline);
            co_return;
        }
        auto message = parser.release();
        in.keepAlive = message.keep_alive();
        std::vector<std::pair<std::string, std::string>> query = std::move(in.request.query);
        std::string decodedPath = std::move(in.request.path);
        in.request = ToRequest(message, remote);
        in.request.path = std::move(decodedPath);
        in.request.query = std::move(query);
        in.ready = true;
    }

    asio::awaitable<Response> Handle(Worker& worker, const Route* route, Request& request) {
        // No co_await inside a conditional expression: GCC 12 mishandles its temporaries.
        Response response;
        if (route->asyncHandler) {
            response = co_await DispatchAsync(worker, route, request);
        } else {
            response = Dispatch(route, request);
        }
        co_return response;
    }

    // `remote` has been counted in `connections`; the session gives it back when it ends.
    asio::awaitable<void> Session(Worker& worker, tcp::socket socket, std::string remote, uint64_t slot) {
        SessionEntry entry{&socket, slot, true, false, false};
        auto position = worker.sessions.insert(worker.sessions.end(), &entry);
        beast::flat_buffer buffer;
        Deadline deadline(socket, *options.timeoutClock);
        error_code ec;
        while (!stopping) {
            if (entry.closeRequested) break;
            if (buffer.size() == 0 && !co_await AwaitNextRequest(entry, socket, deadline)) break;
            entry.idle = false;
            auto started = std::chrono::steady_clock::now();
            Incoming in;
            co_await ReadRequest(socket, buffer, deadline, remote, in);
            if (!in.ready) {
                if (in.refusal)
                    co_await Write(socket, deadline, std::move(*in.refusal), false, in.method, in.path,
                                   remote, started);
                break;
            }
            // From here the connection is not cancelled: chosen to close now, it answers this request
            // with "Connection: close" first.
            entry.busy = true;
            connections.Busy(slot);
            in.request.thread = &worker;
            Response response = co_await Handle(worker, in.route, in.request);
            ApplyConditionalGet(in.request, response);
            bool keepAlive = in.keepAlive && !response.closeConnection && !stopping && !entry.closeRequested;
            bool written = co_await Write(socket, deadline, std::move(response), keepAlive, in.method,
                                          in.path, in.request.remote, started);
            if (!written || !keepAlive) break;
            entry.busy = false;
            connections.Waiting(slot);
        }
        worker.sessions.erase(position);
        // Given back before the peer can see the close, so a client that reconnects at once counts right.
        connections.Close(slot);
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
    }

    void StopWorker(Worker& worker) {
        error_code ec;
        worker.acceptor->close(ec);
        for (SessionEntry* entry : worker.sessions)
            if (entry->idle) entry->socket->cancel(ec);
        asio::co_spawn(worker.ioc, Drain(worker), asio::detached);
    }

    // Waits until the worker's open requests have finished (or the drain time-out), then stops it.
    asio::awaitable<void> Drain(Worker& worker) {
        auto deadline = std::chrono::steady_clock::now() + options.drainTimeout;
        asio::steady_timer timer(worker.ioc);
        while (!worker.sessions.empty() && std::chrono::steady_clock::now() < deadline) {
            timer.expires_after(std::chrono::milliseconds(10));
            error_code ec;
            co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        }
        worker.ioc.stop();
    }
};

HttpServer::HttpServer(ServerOptions options, const Router& router, AccessLog& log)
    : impl(std::make_unique<Impl>(std::move(options), router, log)) {}

HttpServer::~HttpServer() {
    Shutdown();
    Wait();
}

bool HttpServer::Start(std::string* error) {
    if (!Listen(error)) return false;
    Launch();
    return true;
}

bool HttpServer::Listen(std::string* error) {
    std::string reason;
    if (!impl->Bind(&reason)) {
        if (error) *error = reason;
        return false;
    }
    return true;
}

void HttpServer::Launch() {
    // Headers are read before the route is known; Beast needs some limit, the route's own follows.
    impl->maxBodyLimit = 64ull << 20;
    for (auto& worker : impl->workers) {
        Worker* w = worker.get();
        asio::co_spawn(w->ioc, impl->Accept(*w), asio::detached);
        w->thread = std::thread([w] { w->ioc.run(); });
    }
}

size_t HttpServer::OpenConnections() const {
    return impl->connections.Open();
}

uint64_t HttpServer::AcceptFailures() const {
    return impl->acceptFailures.load();
}

uint16_t HttpServer::Port() const {
    return impl->port;
}

void HttpServer::Shutdown() {
    if (impl->stopping.exchange(true)) return;
    for (auto& worker : impl->workers) {
        Worker* w = worker.get();
        asio::post(w->ioc, [this, w] { impl->StopWorker(*w); });
    }
}

void HttpServer::Wait() {
    for (auto& worker : impl->workers)
        if (worker->thread.joinable()) worker->thread.join();
    impl->log.Flush();
}

void HttpServer::RunUntilSignal() {
    asio::io_context signals;
    asio::signal_set set(signals, SIGTERM, SIGINT);
    bool signalled = false;
    set.async_wait([&](error_code, int) { signalled = true; });
    asio::steady_timer flush(signals);
    std::function<void(error_code)> tick = [&](error_code ec) {
        if (ec) return;
        impl->log.Flush();
        flush.expires_after(std::chrono::seconds(1));
        flush.async_wait(tick);
    };
    tick({});
    while (!signalled)
        signals.run_one();
    flush.cancel();
    Shutdown();
    Wait();
}

}  // namespace server
