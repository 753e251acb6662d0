// HttpClient: HTTP requests over libcurl's multi interface, polled once per frame on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

/// One section of a multipart form body.
struct HttpFormSection {
    std::string name;
    std::string data;
    std::string fileName;     // "" for a plain field
    std::string contentType;  // "" lets curl choose
};

/// What to send. `body` goes out raw when not empty; otherwise a non-empty `form` goes out as multipart.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<HttpFormSection> form;
    /// Whole-transfer time-out in real seconds; 0 means none.
    double timeoutSeconds = 5;
    /// The largest answer body accepted, in bytes; a longer one ends the transfer as a network error with
    /// `tooLarge` set. 0 means no bound.
    size_t maxResponseBytes = 0;
};

/// The outcome. `networkError` covers everything that gave no HTTP status (refused, time-out, bad URL);
/// `error` then says why. HTTP error statuses are not network errors: check `status`.
struct HttpResponse {
    bool networkError = false;
    long status = 0;
    std::string text;
    std::string error;
    /// The transfer ran out of its time-out (also a network error).
    bool timedOut = false;
    /// The answer passed `maxResponseBytes` (also a network error); `text` is empty.
    bool tooLarge = false;
};

/// How far a transfer's upload has got, in bytes; `total` is 0 while unknown.
struct HttpProgress {
    uint64_t sent = 0;
    uint64_t total = 0;
};

/// An engine module: Send queues a transfer, and the input phase of each frame advances every transfer
/// and calls the callbacks of those that ended, on the main thread, never inside Send. Requests still
/// running when the client is destroyed end without their callbacks. Main thread only.
class HttpClient : public EngineModule {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Id = uint64_t;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The running engine's client, added to it (as an owned module) on first use; nullptr with no engine.
    static HttpClient* Current();

    Id Send(HttpRequest request, Callback done);
    /// Ends a transfer without calling its callback; false when it has already ended.
    bool Cancel(Id id);
    size_t ActiveCount() const;
    /// The upload progress of a running transfer; zeros for an ended or unknown one.
    HttpProgress UploadProgress(Id id) const;
    /// Advances the transfers and delivers finished ones; the frame's input phase calls it.
    void Poll();
    void OnInput() override { Poll(); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

/// A request in flight that a task can wait for: `co_await engine::WaitUntil([op] { return op->done; })`.
struct HttpOperation {
    bool done = false;
    HttpResponse response;
};

/// Sends through HttpClient::Current(); the operation completes with a network error when there is no engine.
std::shared_ptr<HttpOperation> SendHttp(HttpRequest request);

}  // namespace engine
