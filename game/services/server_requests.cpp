// ServerRequests: one callback per request, none after the owner is gone.
#include "game/services/server_requests.h"

#include <map>
#include <vector>

#include "game/services/logger.h"

namespace Corvane {

// Keeps each request's callback in a map until its answer arrives, it is cancelled or the owner
// dies. Send stores the callback and gives the client a handler that holds only a weak pointer to
// this state, so an answer arriving after the owner's death finds nothing to call. The handler and
// Cancel both take the entry out of the map before running its callback, which is what limits each
// request to one call.
struct ServerRequests::State {
    struct Pending {
        engine::HttpClient::Id transfer = 0;
        ServerCallback done;
    };
    std::map<Id, Pending> pending;
    Id lastId = 0;
};

ServerRequests::ServerRequests() : state(std::make_shared<State>()) {}

ServerRequests::~ServerRequests() {
    // The transfers end here too: nothing of a dead owner keeps running on the client.
    if (auto* client = engine::HttpClient::Current())
        for (auto& [id, pending] : state->pending)
            client->Cancel(pending.transfer);
    state->pending.clear();
}

ServerRequests::Id ServerRequests::Send(engine::HttpRequest request, ServerCallback done) {
    const Id id = ++state->lastId;
    engine::HttpClient* client = engine::HttpClient::Current();
    if (!client) {
        Logger::Warning("no engine runs: " + request.url + " is not sent");
        // The request never enters the map on this path, so the returned id is already ended:
        // IsPending and Cancel give false for it.
        if (done) done(ServerResult::Failure(ServerOutcome::OFFLINE, "no engine is running"));
        return id;
    }
    std::weak_ptr<State> weak = state;
    auto& slot = state->pending[id];
    slot.done = std::move(done);
    slot.transfer = client->Send(std::move(request), [weak, id](const engine::HttpResponse& response) {
        // The lock keeps the state alive through the callback, even if that callback destroys the
        // ServerRequests object.
        std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;
        auto it = alive->pending.find(id);
        if (it == alive->pending.end()) return;
        // Moved out and erased first, so the callback sees its own request as ended and may send
        // or cancel others without touching a live iterator.
        ServerCallback callback = std::move(it->second.done);
        alive->pending.erase(it);
        if (callback) callback(ServerResult::FromResponse(response));
    });
    return id;
}

bool ServerRequests::Cancel(Id id) {
    auto it = state->pending.find(id);
    if (it == state->pending.end()) return false;
    if (auto* client = engine::HttpClient::Current()) client->Cancel(it->second.transfer);
    ServerCallback callback = std::move(it->second.done);
    state->pending.erase(it);
    if (callback) callback(ServerResult::Failure(ServerOutcome::CANCELLED, "cancelled"));
    return true;
}

void ServerRequests::CancelAll() {
    // Only those running now: a callback may start a new request, which is not cancelled by this call.
    std::vector<Id> running;
    // Cancel erases map entries and runs callbacks that may change the map, so the ids are copied
    // first. An id that a callback has already ended just makes Cancel return false.
    for (const auto& [id, pending] : state->pending)
        running.push_back(id);
    for (Id id : running)
        Cancel(id);
}

bool ServerRequests::IsPending(Id id) const {
    return state->pending.contains(id);
}

size_t ServerRequests::PendingCount() const {
    return state->pending.size();
}

double ServerRequests::UploadProgress(Id id) const {
    auto it = state->pending.find(id);
    engine::HttpClient* client = engine::HttpClient::Current();
    if (it == state->pending.end() || !client) return 0;
    const engine::HttpProgress progress = client->UploadProgress(it->second.transfer);
    // A total of 0 means there is no ratio to give, and the check avoids dividing by it. With 512
    // of 2048 bytes sent the result is 0.25.
    if (progress.total == 0) return 0;
    return static_cast<double>(progress.sent) / static_cast<double>(progress.total);
}

}  // namespace Corvane
