// HTTP request and response values handed between the Beast front end and the routes (no Beast here).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

/// The I/O thread a request arrived on. Work posted to it runs there; an asynchronous handler's
/// answer given there completes at once, without another hand-over (so a writer answering many
/// requests wakes each thread once, with all of its answers).
class RequestThread {
public:
    virtual void Post(std::function<void()> work) = 0;

protected:
    ~RequestThread() = default;
};

/// A parsed request. Owned by the connection that read it; valid for the handler call.
struct Request {
    std::string method;                                      ///< "GET", "POST", ...
    std::string target;                                      ///< as sent: path and query
    std::string path;                                        ///< percent-decoded path without the leading "/"
    std::vector<std::pair<std::string, std::string>> query;  ///< decoded, in order
    std::vector<std::pair<std::string, std::string>> headers;  ///< names lower-case
    std::string body;
    std::string remote;               ///< client address: the peer, or what a trusted proxy forwarded for it
    RequestThread* thread = nullptr;  ///< where it arrived; none when called without sockets

    /// First value of a header (name in lower case), empty when absent.
    std::string_view Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    /// First value of a query parameter; no value when absent.
    std::optional<std::string> Query(std::string_view name) const;
};

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool closeConnection = false;
};

/// A strong validator for a body: a quoted hex digest of its bytes.
std::string BodyETag(std::string_view body);

/// Revalidation for cacheable answers: a 200 answer to GET or HEAD that names a public Cache-Control
/// gets an ETag of its body (unless it set one), and when the request's If-None-Match lists that tag
/// (or "*") the answer becomes 304 Not Modified without a body, keeping its ETag and Cache-Control.
void ApplyConditionalGet(const Request& request, Response& response);

/// Splits a request target into decoded path (no leading "/") and query pairs; false when the
/// percent-encoding is broken or the path holds an encoded "/" or a NUL.
bool ParseTarget(std::string_view target, std::string& path,
                 std::vector<std::pair<std::string, std::string>>& query);

/// Decodes "%XX" and, when `plusIsSpace`, "+" as a space. No value for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace);

}  // namespace server
