// GameApplication: the application services' facade: loading, deployment settings, the remote
// configuration, level tracking, house ads, push registration and debug mode.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "game/services/house_ads.h"
#include "game/services/played_levels.h"
#include "game/services/ui_feedback_type.h"

namespace Corvane {

/// The "GameInfo" resource (the server base in Base64, the bundle id) and the build's "Version" (the
/// version and build number, made by the build from the one version the packages carry too).
struct GameInfo {
    std::string apiURL;
    std::string buildNumber;
    /// The version players see ("0.1.0"), shown with the build number in the settings view.
    std::string buildVersion = "0.0.0";
    std::string bundleId = "com.corvane.ostrilon";
};

/// How this run's services behave; filled by main from the command line, or by tests.
struct ApplicationConfig {
    /// Replaces the decoded apiURL (a "/" is added when missing).
    std::optional<std::string> serverOverride;
    /// Ads close at once (headless runs); false shows the house ad views with their timers.
    bool instantAds = true;
    /// Time-out of the remote configuration fetch, seconds.
    double configTimeout = 5;
};

/// Created on first use, kept for the run; ResetInstance starts a fresh one (tests, restarts). Every
/// callback runs on the main thread.
class GameApplication {
public:
    static constexpr const char* CONFIG_CACHE_FILE = "remote_config.json";
    static constexpr const char* BUNDLED_CONFIG = "Data/remote_config";
    static constexpr const char* CONFIG_API = "rc/config";

    static GameApplication& Instance();
    /// Whether the instance exists (without creating it).
    static bool Exists();
    static void ResetInstance();

    /// Sets how this run behaves (main, tests); before Load.
    void Configure(ApplicationConfig settings) { config = std::move(settings); }
    /// Reads the deployment settings and starts the load task on the running engine: the start load
    /// functions, then the remote configuration, then `hasLoaded`. Calls after the first are ignored.
    void Load();
    /// A task that runs before `hasLoaded` turns true; add before Load.
    void AddStartLoadFunction(std::function<engine::Task()> task);
    bool hasLoaded = false;
    GameInfo gameInfo;
    /// The "Corvane-Token" value from "corvane-keys"; none when the file or key is missing.
    std::optional<std::string> corvaneToken;
    /// The 12-character salt of the request hashes ("request_salt" of "corvane-keys"); "" when missing.
    std::string requestSalt;
    /// The server base, ending with "/": the override, else the decoded apiURL ("" when undecodable).
    std::string ServerBaseURL() const;
    /// The build number parsed once; 0 when it is not a number.
    int BuildNumber() const;
    /// Raised during loading with the remote configuration text.
    engine::Event<const std::string&> OnGameConfigLoaded;
    const ApplicationConfig& Config() const { return config; }

    // Level tracking.
    std::vector<std::string> levelList;
    int soloLevelId = -1;
    bool HasLevelList() const { return !levelList.empty(); }
    bool PlayedLevel(int index) const;
    void StartLevel();
    /// Records the current level as played (kept across restarts) and reports the level end.
    void EndLevel();
    int GetLevelIndex() const { return soloLevelId + 1; }
    std::string GetLevelName() const;
    PlayedLevels& Played() { return playedLevels; }

    // Ads (house ads).
    HouseAds& Ads() { return ads; }
    void SetupAds() { ads.Setup(config.instantAds); }
    void ShowBanner() { ads.ShowBanner(); }
    void HideBanner() { ads.HideBanner(); }
    bool IsBannerLoaded() const { return ads.IsBannerShown(); }
    void ShowInterstitial(std::function<void()> closed) { ads.ShowInterstitial(std::move(closed)); }
    void ShowRewardedVideo(std::function<void(bool)> rewarded, std::function<void()> closed) {
        ads.ShowRewardedVideo(std::move(rewarded), std::move(closed));
    }
    bool IsRewardedVideoReady() const { return ads.IsRewardedVideoReady(); }
    uint64_t RegisterRewardedLoadedCallback(std::function<void()> cb) {
        return ads.RewardedLoaded.Add(std::move(cb));
    }
    void UnregisterRewardedLoadedCallback(uint64_t id) { ads.RewardedLoaded.Remove(id); }

    void RegisterPN();
    static bool IsInternetConnected();
    static std::string GetVersion();
    void RequestAuthorizationTracking() {}
    /// AUTHORIZED (3): the desktop has no tracking prompt.
    int GetAuthorizationTrackingStatus() const { return 3; }
    void EnableDebugMode();
    bool isDebugMode = false;
    /// The code that the settings view's hidden entry must spell (lower-case letters and digits), from
    /// the remote configuration; "" turns the entry off.
    std::string debugCode;
    void GenerateHapticFeedback(UIFeedbackType kind);

private:
    GameApplication() = default;
    void ReadDeploymentSettings();
    engine::Task LoadTask();
    engine::Task FetchConfigTask(std::shared_ptr<std::string> text);

    ApplicationConfig config;
    bool loadStarted = false;
    bool serverReachable = false;
    std::vector<std::function<engine::Task()>> startLoadFunctions;
    PlayedLevels playedLevels;
    HouseAds ads;
    engine::TaskHandle loadTask;
};

}  // namespace Corvane
