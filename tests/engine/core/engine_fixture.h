// A headless engine with an empty scene and a temporary assets folder, for the engine core tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/folders.h"
#include "tests/engine/core/test_components.h"

namespace enginetest {

// Gives each test a fresh engine, one scene and a private assets folder, and removes them
// afterwards. Tests build objects with Make, advance time with Frames and read what the components
// recorded. The journal is static and outlives a test, so SetUp empties it.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel out of each other's
        // folders.
        assets = std::filesystem::temp_directory_path() /
                 ("ostrilon-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id and test may have left.
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        engine::Folders::SetAssetsFolder(assets);
        engine = std::make_unique<engine::Engine>();
        RegisterTestComponents();
        Recorder::Journal().clear();
        scene = engine::SceneManager::CreateScene("test");
    }
    void TearDown() override {
        // The engine goes first, while the assets folder still exists.
        engine.reset();
        std::filesystem::remove_all(assets);
    }

    /// Writes a file under the temporary assets folder.
    void WriteAsset(const std::string& path, const std::string& text) {
        auto file = assets / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        // With a parent the new object hangs under its transform; without one it becomes a root of
        // `scene`.
        return parent ? engine::GameObject::Create(name, &parent->GetTransform())
                      : engine::GameObject::CreateIn(*scene, name);
    }

    std::filesystem::path assets;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
