// ServerResult: the one outcome every call to the game's server reports, classified the same way everywhere.
#pragma once

#include <functional>
#include <string>

#include "engine/net/http_client.h"

namespace Corvane {

/// Why a server call ended. Only SUCCESS carries an answer; every other value is a failure.
enum class ServerOutcome {
    SUCCESS,            ///< HTTP 200; `text` is the body
    OFFLINE,            ///< no connection (refused, unreachable, bad address)
    TIMED_OUT,          ///< no whole answer within the request's time-out
    TOO_LARGE,          ///< the answer passed the request's size bound
    HTTP_ERROR,         ///< status 400 or above; `status` says which
    UNEXPECTED_STATUS,  ///< any other status than 200 below 400 (204, 302, ...)
    BAD_ANSWER,         ///< status 200, but the body is not what the call expects
    CANCELLED,          ///< cancelled by the caller before it ended
    BUSY,               ///< refused at once: another request of the same kind is running
    NOT_LOGGED_IN,      ///< refused at once: the call needs a session with the server
    REFUSED,            ///< refused at once by the game itself (missing draft, bad argument, ...)
};

/// What a call's single callback receives. `text` is the answer body on success, otherwise a message for
/// the log (never a secret); `status` is the HTTP status when there was one, else 0.
struct ServerResult {
    ServerOutcome outcome = ServerOutcome::OFFLINE;
    long status = 0;
    std::string text;

    bool Success() const { return outcome == ServerOutcome::SUCCESS; }
    /// Whether asking again later can help: offline, time-outs, 408, 429 and 5xx; not 4xx refusals.
    bool IsRetryable() const;

    /// The common three-way test: a network error or a status of 400 and above fails with its message
    /// ("HTTP 403: <the server's "error" reason>" for a refusal),
    /// exactly 200 succeeds with the body, any other status fails with "Something wrong. Response Code: "
    /// and the status.
    static ServerResult FromResponse(const engine::HttpResponse& response);
    static ServerResult Ok(std::string body) { return {ServerOutcome::SUCCESS, 200, std::move(body)}; }
    static ServerResult Failure(ServerOutcome outcome, std::string message, long status = 0) {
        return {outcome, status, std::move(message)};
    }
};

/// "SUCCESS", "OFFLINE", ...: the outcome's name for logs and state dumps.
const char* OutcomeName(ServerOutcome outcome);

/// The callback of a server call: called exactly once, on the main thread.
using ServerCallback = std::function<void(const ServerResult&)>;

}  // namespace Corvane
