// Feeds arbitrary bytes to the scene and template loaders: they must refuse or build, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/core/test_components.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Log::SetStderrEnabled(false);
        enginetest::RegisterTestComponents();
        return true;
    }();
    (void)once;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Engine engine;
    engine::Scene* scene = engine::SceneManager::CreateScene("fuzz");
    engine::LoadError error;
    engine::LoadSceneObjects(*scene, text, "fuzz.json", &error);
    if (auto tpl = engine::Template::Parse(text, "fuzz-template", &error)) {
        if (engine::GameObject* made = engine::Instantiate(*tpl)) engine::Instantiate(*made);
    }
    engine.RunFrame();
    return 0;
}
