// One player's game for the end-to-end tests: a headless engine with the account and the level store on
// its own data folder, pointed at a server.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/community/level_loader.h"
#include "game/services/server_result.h"
#include "game/social/fb_manager.h"

namespace e2e {

struct SessionSettings {
    std::string base;  ///< the server's base URL, ending in "/"
    std::optional<std::string> token;
    std::string salt;
};

/// The game's services are process-wide singletons, so only one session may live at a time; a later
/// session on the same folder is the same player after a restart. Main thread only.
class GameSession {
public:
    GameSession(const std::filesystem::path& dataDir, const SessionSettings& settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    OstrilonGame::FBManager& Account() { return *account; }
    OstrilonGame::LevelLoader& Store() { return *store; }
    /// Runs frames (a millisecond apart) until `done` holds or `seconds` of real time passed.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30);
    /// Runs frames for about `seconds` of real time.
    void RunFor(double seconds);
    /// Starts `call` with a callback and runs frames until it was called; fails the test when it is
    /// called twice or not at all. Returns what it got.
    Corvane::ServerResult Await(const std::function<void(Corvane::ServerCallback)>& call,
                                double seconds = 30);
    /// The same for the calls that also give a level record (a copy, or nothing).
    std::pair<Corvane::ServerResult, std::optional<OstrilonGame::OnlineLevel>> AwaitLevel(
        const std::function<void(OstrilonGame::LevelLoader::LevelCallback)>& call, double seconds = 30);
    /// Logs in (signing up the first time) and waits for the authentication; fails the test otherwise.
    void LogIn();
    /// Destroys the store at once (the end of a run), keeping the engine.
    void DestroyStore();

private:
    std::unique_ptr<engine::Engine> engine;
    OstrilonGame::FBManager* account = nullptr;
    OstrilonGame::LevelLoader* store = nullptr;
};

}  // namespace e2e
