// ServerResult: the outcome classes of server calls.
#include "game/services/server_result.h"

#include <nlohmann/json.hpp>

namespace Corvane {

// Turns raw HTTP responses into the outcomes that callers branch on. FromResponse looks at network
// errors first, then at statuses from 400, then at exactly 200, and RefusalMessage adds the
// server's reason to the second group. IsRetryable works on the finished result and needs the
// status only for HTTP_ERROR: 503 can be retried, 403 cannot. BUSY and CANCELLED count as
// retryable too.
bool ServerResult::IsRetryable() const {
    switch (outcome) {
        case ServerOutcome::OFFLINE:
        case ServerOutcome::TIMED_OUT:
        case ServerOutcome::BUSY:
        case ServerOutcome::CANCELLED:
            return true;
        case ServerOutcome::HTTP_ERROR:
            return status == 408 || status == 429 || status >= 500;
        default:
            return false;
    }
}

namespace {

// The server names why it refused in {"error": "..."}; that reason goes into the message, bounded.
std::string RefusalMessage(const engine::HttpResponse& response) {
    std::string message = "HTTP " + std::to_string(response.status);
    // With exceptions turned off, a body that is not JSON becomes a discarded value. That is no
    // object, so an HTML error page with status 502 yields just "HTTP 502".
    const auto body = nlohmann::json::parse(response.text, nullptr, false);
    if (!body.is_object()) return message;
    auto reason = body.find("error");
    if (reason == body.end() || !reason->is_string()) return message;
    // The bound counts bytes, not characters. Status 409 with {"error": "name taken"} gives "HTTP
    // 409: name taken".
    return message + ": " + reason->get_ref<const std::string&>().substr(0, 200);
}

}  // namespace

ServerResult ServerResult::FromResponse(const engine::HttpResponse& response) {
    if (response.networkError) {
        // A time-out wins when both flags are set. The status stays 0 for every network error.
        const ServerOutcome outcome = response.timedOut   ? ServerOutcome::TIMED_OUT
                                      : response.tooLarge ? ServerOutcome::TOO_LARGE
                                                          : ServerOutcome::OFFLINE;
        return Failure(outcome, response.error);
    }
    if (response.status >= 400)
        return Failure(ServerOutcome::HTTP_ERROR, RefusalMessage(response), response.status);
    if (response.status == 200) return Ok(response.text);
    // A 204 or a 302 ends here, so a call whose server answers without a 200 is reported as
    // failed.
    return Failure(ServerOutcome::UNEXPECTED_STATUS,
                   "Something wrong. Response Code: " + std::to_string(response.status), response.status);
}

const char* OutcomeName(ServerOutcome outcome) {
    switch (outcome) {
        case ServerOutcome::SUCCESS:
            return "SUCCESS";
        case ServerOutcome::OFFLINE:
            return "OFFLINE";
        case ServerOutcome::TIMED_OUT:
            return "TIMED_OUT";
        case ServerOutcome::TOO_LARGE:
            return "TOO_LARGE";
        case ServerOutcome::HTTP_ERROR:
            return "HTTP_ERROR";
        case ServerOutcome::UNEXPECTED_STATUS:
            return "UNEXPECTED_STATUS";
        case ServerOutcome::BAD_ANSWER:
            return "BAD_ANSWER";
        case ServerOutcome::CANCELLED:
            return "CANCELLED";
        case ServerOutcome::BUSY:
            return "BUSY";
        case ServerOutcome::NOT_LOGGED_IN:
            return "NOT_LOGGED_IN";
        case ServerOutcome::REFUSED:
            return "REFUSED";
    }
    // Reached only by a value outside the enum. Without a default case above, compilers can warn
    // when a new outcome has no name.
    return "UNKNOWN";
}

}  // namespace Corvane
