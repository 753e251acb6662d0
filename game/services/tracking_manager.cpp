// TrackingManager: the JSON-lines file, the run's list and the optional server post.
#include "game/services/tracking_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/net/http_client.h"
#include "engine/platform/folders.h"
#include "game/services/logger.h"
#include "game/services/utils.h"

namespace Corvane {

namespace {
struct State {
    std::vector<TrackedEvent> sent;
    std::optional<std::string> server;
    std::optional<std::string> token;
    std::optional<std::string> socialToken;
};
State& Get() {
    static State state;
    return state;
}

void Append(const std::string& line) {
    // Appending one line keeps earlier events even if the run is killed; the file is a log, not a save.
    std::ofstream out(engine::Folders::DataFolder() / "analytics.jsonl", std::ios::app | std::ios::binary);
    if (out)
        out << line << '\n';
    else
        Logger::Warning("cannot append to analytics.jsonl");
}
}  // namespace

void TrackingManager::SendEvent(std::string_view name, std::string_view value) {
    TrackedEvent e{std::string(name), std::string(value), Utils::GetTimeStamp()};
    nlohmann::json j = {{"name", e.name}, {"value", e.value}, {"time", e.time}};
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Append(line);
    Get().sent.push_back(std::move(e));
    if (!Get().server) return;
    auto request =
        Utils::GetRequest(*Get().server + "analytics/events", "POST", Get().token, "[" + line + "]", 5);
    if (Get().socialToken) request.headers.emplace_back("Social-Token", *Get().socialToken);
    if (auto* client = engine::HttpClient::Current()) {
        client->Send(std::move(request), [](const engine::HttpResponse& r) {
            if (r.networkError || r.status != 200)
                Logger::Warning("analytics post failed: " +
                                (r.networkError ? r.error : std::to_string(r.status)));
        });
    }
}

void TrackingManager::TrackLevelEnd(int levelIndex, std::string_view name) {
    SendEvent("level_end", std::to_string(levelIndex) + ":" + std::string(name));
}

void TrackingManager::TrackLevelStart(int levelIndex, std::string_view name) {
    SendEvent("level_start", std::to_string(levelIndex) + ":" + std::string(name));
}

const std::vector<TrackedEvent>& TrackingManager::Sent() {
    return Get().sent;
}

void TrackingManager::SetServer(std::optional<std::string> baseURL, std::optional<std::string> token) {
    Get().server = std::move(baseURL);
    Get().token = std::move(token);
}

void TrackingManager::SetSocialToken(std::optional<std::string> token) {
    Get().socialToken = std::move(token);
}

void TrackingManager::Reset() {
    Get() = State{};
}

}  // namespace Corvane
