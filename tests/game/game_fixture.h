// Fixtures for the game tests: a fresh data folder and preferences, fresh game singletons, a headless
// engine; optionally a temporary assets folder or the game's own assets.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_registration.h"
#include "game/app/game_components.h"
#include "game/core/game_system.h"
#include "game/model/home_location.h"
#include "game/services/game_application.h"
#include "game/services/tracking_manager.h"
#include "game/services/wall_clock.h"
#include "game/views/home_view.h"

namespace gametest {

/// Captures log lines (level, tag, message) while it lives.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string tag, message;
    };
    LogCapture() {
        id = engine::Log::AddSink([this](engine::LogLevel l, std::string_view t, std::string_view m) {
            lines.push_back({l, std::string(t), std::string(m)});
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(id); }
    bool Has(engine::LogLevel level, std::string_view tag, std::string_view text) const {
        for (const auto& l : lines) {
            if (l.level == level && l.tag == tag && l.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<Line> lines;

private:
    int id = 0;
};

class GameFixture : public ::testing::Test {
protected:
    /// Fresh folders and singletons; `useGameAssets` reads the game's assets instead of a temporary folder.
    void SetUpGame(bool useGameAssets) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = std::filesystem::temp_directory_path() /
               ("ostrilon-game-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets");
        engine::Log::SetStderrEnabled(false);
        engine::Folders::SetDataFolder(root / "data");
        engine::Folders::SetAssetsFolder(useGameAssets ? std::filesystem::path(OSTRILON_SOURCE_DIR) / "assets"
                                                       : root / "assets");
        engine::Resources::ClearCache();
        OpenPreferences();
        ResetSingletons();
        engine = std::make_unique<engine::Engine>();
        engine::Input::Install(*engine);
        if (auto text = engine::Resources::LoadText("layers.json"))
            engine::Layers::LoadFromJson(*text, nullptr);
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        // The riddles that move hold 2D bodies and colliders, as the game registers them.
        engine::RegisterPhysics2DComponents();
        OstrilonGame::RegisterGameComponents();
    }
    void SetUp() override { SetUpGame(false); }
    void TearDown() override {
        engine.reset();
        ResetSingletons();
        engine::Preferences::SetDefaultForTests(nullptr);
        engine::Folders::ResetForTests();
        engine::Resources::ClearCache();
        std::filesystem::remove_all(root);
    }

    /// As after a restart: the preferences store reopened from its file, the game state rebuilt.
    void OpenPreferences() {
        engine::Preferences::SetDefaultForTests(engine::Preferences::Open(root / "data" / "preferences.db"));
    }
    static void ResetSingletons() {
        OstrilonGame::GameSystem::ResetInstance();
        Corvane::GameApplication::ResetInstance();
        Corvane::TrackingManager::Reset();
        Corvane::WallClock::ClearStart();
        OstrilonGame::HomeView::ResetRun();
        OstrilonGame::HomeEntry::location = OstrilonGame::HomeLocation::START;
    }

    void WriteAsset(const std::string& path, const std::string& text) {
        auto file = root / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    /// Runs frames until `done` holds or `maxFrames` ran; returns whether it held.
    template <typename F>
    bool RunUntil(F done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->RunFrame();
        }
        return done();
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace gametest
