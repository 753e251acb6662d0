// GameApplication: deployment settings, the load task with the remote configuration, and level tracking.
#include "game/services/game_application.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/resources.h"
#include "engine/core/scheduler.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "formats/base64.h"
#include "game/services/device_info.h"
#include "game/services/logger.h"
#include "game/services/mediation_manager.h"
#include "game/services/tracking_manager.h"
#include "game/services/utils.h"

namespace Corvane {

namespace {
std::unique_ptr<GameApplication>& Slot() {
    static std::unique_ptr<GameApplication> slot;
    return slot;
}

/// The "levelsData" names of a configuration text; nullopt when the text is not a JSON object.
std::optional<std::vector<std::string>> ReadLevelList(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::vector<std::string> names;
    auto it = json.find("levelsData");
    if (it != json.end() && it->is_array()) {
        for (const auto& e : *it) {
            if (e.is_string()) names.push_back(e.get<std::string>());
        }
    }
    return names;
}

/// Why a configuration text cannot be used, or nullopt when it can: it must be a JSON object whose
/// "levelsData" names at least one level, since applying it replaces every mode's level list. Fresh
/// answers and the kept copy are judged alike.
std::optional<std::string> ConfigRefusal(const std::string& text) {
    auto names = ReadLevelList(text);
    if (!names) return "not a JSON object";
    if (names->empty()) return "no level names in \"levelsData\"";
    return std::nullopt;
}

std::optional<std::string> ReadJsonMember(const std::string& text, const char* key) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
}  // namespace

GameApplication& GameApplication::Instance() {
    if (!Slot()) Slot().reset(new GameApplication());
    return *Slot();
}

bool GameApplication::Exists() {
    return Slot() != nullptr;
}

void GameApplication::ResetInstance() {
    Slot().reset();
}

bool MediationManager::IsInitialized() {
    return GameApplication::Exists() && GameApplication::Instance().Ads().IsInitialized();
}

void GameApplication::ReadDeploymentSettings() {
    if (auto info = engine::Resources::LoadText("GameInfo")) {
        gameInfo.apiURL = ReadJsonMember(*info, "apiURL").value_or("");
        if (auto bundle = ReadJsonMember(*info, "bundleId")) gameInfo.bundleId = *bundle;
    } else {
        Logger::Error("GameInfo FILE IS MISSING");
    }
    // The version and build number come from the build (the generated "Version"), like the packages'.
    if (auto version = engine::Resources::LoadText("Version")) {
        gameInfo.buildNumber = ReadJsonMember(*version, "buildNumber").value_or("");
        if (auto name = ReadJsonMember(*version, "version"); name && !name->empty())
            gameInfo.buildVersion = *name;
    } else {
        Logger::Error("Version FILE IS MISSING");
    }
    if (auto keys = engine::Resources::LoadText("corvane-keys")) {
        corvaneToken = ReadJsonMember(*keys, "corvane_token");
        requestSalt = ReadJsonMember(*keys, "request_salt").value_or("");
    }
    if (!corvaneToken) Logger::Error("corvane-keys FILE IS MISSING");
}

std::string GameApplication::ServerBaseURL() const {
    std::string base;
    if (config.serverOverride) {
        base = *config.serverOverride;
    } else if (auto decoded = formats::DecodeBase64(gameInfo.apiURL)) {
        base = std::move(*decoded);
    } else {
        // Requests then go nowhere and fail as offline; say once why.
        static bool told = false;
        if (!std::exchange(told, true))
            Logger::Error("the apiURL of GameInfo is not Base64: no server address");
    }
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

int GameApplication::BuildNumber() const {
    int value = 0;
    const std::string& text = gameInfo.buildNumber;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

void GameApplication::Load() {
    if (loadStarted) return;
    loadStarted = true;
    ReadDeploymentSettings();
    if (auto* scheduler = engine::Scheduler::Current())
        loadTask = scheduler->Start(LoadTask());
    else
        Logger::Error("GameApplication.Load needs a running engine");
}

void GameApplication::AddStartLoadFunction(std::function<engine::Task()> task) {
    startLoadFunctions.push_back(std::move(task));
}

engine::Task GameApplication::LoadTask() {
    playedLevels.Load();
    DeviceInfo::CVUID();
    for (auto& start : startLoadFunctions)
        co_await start();
    auto text = std::make_shared<std::string>();
    co_await FetchConfigTask(text);
    // A text that names no levels (only the missing bundled copy gets this far) leaves the lists alone.
    if (auto names = ReadLevelList(*text); names && !names->empty()) levelList = std::move(*names);
    if (serverReachable) TrackingManager::SetServer(ServerBaseURL(), corvaneToken);
    OnGameConfigLoaded.Invoke(*text);
    hasLoaded = true;
    Logger::Info("services loaded: " + std::to_string(levelList.size()) + " levels");
}

engine::Task GameApplication::FetchConfigTask(std::shared_ptr<std::string> text) {
    auto cache = engine::Folders::DataFolder() / CONFIG_CACHE_FILE;
    auto op = engine::SendHttp(
        Utils::GetRequest(ServerBaseURL() + CONFIG_API, "GET", corvaneToken, "", config.configTimeout));
    // Named, not a temporary: GCC 12 destroys lambda temporaries of a co_await expression twice.
    engine::WaitUntil answered([op] { return op->done; });
    co_await answered;
    if (Utils::IsSuccess(op->response)) {
        std::optional<std::string> refused = ConfigRefusal(op->response.text);
        // The server answered; a JSON object (even one without levels) shows that it is ours and up.
        serverReachable = ReadLevelList(op->response.text).has_value();
        if (!refused) {
            *text = op->response.text;
            if (!engine::WriteFileAtomically(cache, *text))
                Logger::Warning("cannot cache the remote configuration");
            co_return;
        }
        Logger::Warning("remote configuration refused (" + *refused + "); using a kept copy");
    } else {
        Logger::Warning("remote configuration unavailable (" + Utils::ErrorText(op->response) +
                        "); using a kept copy");
    }
    std::error_code ec;
    if (auto kept = engine::ReadWholeFile(cache)) {
        std::optional<std::string> refused = ConfigRefusal(*kept);
        if (!refused) {
            *text = *kept;
            co_return;
        }
        Logger::Warning("kept remote configuration " + cache.string() + " refused (" + *refused +
                        "); using the bundled one");
    } else if (std::filesystem::exists(cache, ec)) {
        Logger::Warning("kept remote configuration " + cache.string() +
                        " cannot be read; using the bundled one");
    }
    if (auto bundled = engine::Resources::LoadText(BUNDLED_CONFIG))
        *text = *bundled;
    else
        Logger::Error(std::string(BUNDLED_CONFIG) + " is missing: no level list");
}

bool GameApplication::PlayedLevel(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= levelList.size()) return false;
    return playedLevels.Contains(levelList[static_cast<size_t>(index)]);
}

std::string GameApplication::GetLevelName() const {
    if (soloLevelId < 0 || static_cast<size_t>(soloLevelId) >= levelList.size()) return {};
    return levelList[static_cast<size_t>(soloLevelId)];
}

void GameApplication::StartLevel() {
    TrackingManager::TrackLevelStart(GetLevelIndex(), GetLevelName());
}

void GameApplication::EndLevel() {
    std::string name = GetLevelName();
    if (!name.empty()) playedLevels.Add(name);
    TrackingManager::TrackLevelEnd(GetLevelIndex(), name);
}

void GameApplication::RegisterPN() {
    Logger::Info("push registration is not available on the desktop");
}

bool GameApplication::IsInternetConnected() {
    return Exists() && Instance().serverReachable;
}

std::string GameApplication::GetVersion() {
    return "ostrilon-desktop-1";
}

void GameApplication::EnableDebugMode() {
    isDebugMode = true;
    Logger::Important("debug mode on");
}

void GameApplication::GenerateHapticFeedback(UIFeedbackType kind) {
    Logger::Info("haptic " + std::to_string(static_cast<int>(kind)) + " (no haptics on the desktop)");
}

}  // namespace Corvane
