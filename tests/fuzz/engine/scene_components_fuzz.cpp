// Feeds arbitrary bytes to the scene loader with every engine component registered (widgets, sprites,
// cameras, 2D and 3D physics, animation, audio, hit areas), then runs a few frames of what it built: the
// components' own fields must refuse what they cannot hold, and what they accept must run, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/hit_area.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/renderer.h"
#include "engine/render/text_glyph_source.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_overlay.h"
#include "engine/ui/ui_registration.h"

namespace {

/// One engine with every module for the whole run: the audio device alone takes milliseconds to open.
/// Each input gets a fresh scene, unloaded again after its frames.
engine::Engine& TheEngine() {
    static engine::Engine* engine = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetStderrEnabled(false);
        engine::RegisterRenderComponents();
        engine::RegisterInputComponents();
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        engine::RegisterAudioComponents();
        engine::RegisterPhysics2DComponents();
        engine::RegisterPhysics3DComponents();
        engine::TextGlyphSource::Install();
        auto* e = new engine::Engine();  // kept until exit, like the game's
        engine::Input::Install(*e);
        e->AddOwnedModule(std::make_unique<engine::AudioSystem>(true));
        engine::EventSystem::Install(*e);
        engine::UiOverlay::Install(*e);
        e->AddOwnedModule(engine::Renderer::CreateNull());
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = TheEngine();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Scene* scene = engine::SceneManager::CreateScene("fuzz");
    engine::LoadError error;
    if (engine::LoadSceneObjects(*scene, text, "fuzz.json", &error)) {
        for (int i = 0; i < 4; ++i)
            engine.RunFrame();
    }
    engine::SceneManager::UnloadAllNow();
    return 0;
}
