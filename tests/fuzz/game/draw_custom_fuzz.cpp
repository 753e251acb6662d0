// Feeds arbitrary bytes as the level text of "DrawCustom", the scene that plays levels made by players
// and downloaded from the community, then draws one stroke and runs the puzzle for half a second. Every
// catalogue item a record names is spawned and placed from the text's numbers: whatever they say (huge,
// tiny, negative sizes, angles), building and simulating the level must never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_registration.h"
#include "game/app/game_components.h"
#include "game/core/game_system.h"
#include "game/draw/draw_level.h"

namespace {

engine::Engine& TheEngine() {
    static engine::Engine* engine = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetStderrEnabled(false);
        const auto data =
            std::filesystem::temp_directory_path() / ("ostrilon-fuzz-draw-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        engine::Folders::SetDataFolder(data);
        engine::Folders::SetAssetsFolder(std::filesystem::path(OSTRILON_SOURCE_DIR) / "assets");
        engine::Preferences::SetDefaultForTests(engine::Preferences::Open(data / "preferences.db"));
        auto* e = new engine::Engine();  // kept until exit, like the game's
        engine::Input::Install(*e);
        if (auto text = engine::Resources::LoadText("layers.json"))
            engine::Layers::LoadFromJson(*text, nullptr);
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        OstrilonGame::RegisterGameComponents();
        engine::RegisterPhysics3DComponents();
        e->AddOwnedModule(engine::Renderer::CreateNull());
        OstrilonGame::GameSystem::Instance().InitEditorItems();
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = TheEngine();
    engine::SceneManager::LoadSceneAsync("DrawCustom");
    for (int i = 0; i < 10 && !engine::SceneManager::GetSceneByName("DrawCustom"); ++i)
        engine.RunFrame();
    auto* level = engine::SceneManager::FindObjectOfType<DrawPuzzle3DGame::Level>(false);
    if (!level) std::abort();  // the scene itself must load: the target tests the text, not the assets
    level->BeginLevel(false);
    level->LoadLevelData(std::string(reinterpret_cast<const char*>(data), size));
    engine::Input::Script()->Drag(
        {engine::InputPoint::AtWorld({-2, 1, 0}), engine::InputPoint::AtWorld({2, 1, 0})}, 0.1f);
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame();
        level->UpdateLevel(engine::Time::DeltaTime());
    }
    engine::SceneManager::UnloadAllNow();
    return 0;
}
