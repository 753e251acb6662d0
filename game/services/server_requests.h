// ServerRequests: the server calls one object has in flight, each ending in exactly one callback.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/net/http_client.h"
#include "game/services/server_result.h"

namespace Corvane {

/// Sends requests through engine::HttpClient::Current() and classifies their answers (ServerResult).
/// Every request sent gets exactly one callback: its answer, its time-out, or CANCELLED from Cancel or
/// CancelAll. When the ServerRequests object is destroyed, its requests end without callbacks, so an
/// owner that holds one by value is never called back after its death. Main thread only.
class ServerRequests {
public:
    using Id = uint64_t;

    ServerRequests();
    ~ServerRequests();
    ServerRequests(const ServerRequests&) = delete;
    ServerRequests& operator=(const ServerRequests&) = delete;

    /// Starts the request; its callback comes from a later frame's input phase, never inside Send. With
    /// no running engine the callback gets OFFLINE before Send returns. Returns the request's id (never 0).
    Id Send(engine::HttpRequest request, ServerCallback done);
    /// Ends a running request; its callback gets CANCELLED before Cancel returns. False when it has
    /// already ended.
    bool Cancel(Id id);
    /// Cancel for every request running when it is called (not for those their callbacks start).
    void CancelAll();
    bool IsPending(Id id) const;
    size_t PendingCount() const;
    /// The upload progress of a running request in [0, 1]; 0 when unknown or ended.
    double UploadProgress(Id id) const;

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace Corvane
