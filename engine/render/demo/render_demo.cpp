// The windowed demo: a lit open bar under an orthographic camera, sorted sprites, a line and text in
// English and Arabic; clicking an object logs its touch notices.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/demo/demo_scene.h"
#include "engine/render/renderer.h"
#include "engine/render/text_glyph_source.h"

namespace {

// Runs the demo in a window, for a set number of frames or until the engine stops, and can save
// the last picture as a PNG. ParseOptions fills this struct, then main opens the window, adds the
// window, input and renderer modules to the engine, builds the scene and runs it. The window must
// come first because the renderer draws with its GL context.
struct Options {
    engine::WindowSettings window;
    std::optional<uint64_t> frames;
    std::string screenshot;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An option given last without its value matches no branch that needs one, so it ends in
        // the usage message.
        bool hasValue = i + 1 < argc;
        if (arg == "--window" && hasValue) {
            if (!engine::ParseWindowSize(argv[++i], options.window.width, options.window.height))
                return false;
        } else if (arg == "--frames" && hasValue) {
            // Left unset when the option is absent, which Run can tell apart from a count of 0.
            options.frames = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// Exits with 2 for bad arguments, 1 if the window, renderer or screenshot fails, and otherwise
// with the result of Run.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs("usage: ostrilon-render-demo [--window WxH] [--frames N] [--screenshot FILE.png]\n",
                   stderr);
        return 2;
    }
    auto window = engine::Window::Open(options.window);
    if (!window) return 1;
    int exitCode = 0;
    {
        // The inner block destroys the engine and the modules it owns while the window is still
        // open, since the renderer's clean-up makes GL calls that need the context.
        engine::Engine app(engine::EngineSettings{.headless = false});
        app.AddOwnedModule(std::make_unique<engine::WindowModule>(*window, app));
        engine::Input::Install(app);
        window->sdlEvent.Add([](const SDL_Event& e) { engine::Input::HandleSdlEvent(e); });
        auto renderer = engine::Renderer::CreateGL(window.get());
        if (!renderer) return 1;
        engine::Renderer& drawing = app.AddOwnedModule(std::move(renderer));
        engine::TextGlyphSource::Install();
        engine::Scene* scene = engine::SceneManager::CreateScene("render-demo");
        engine::BuildRenderDemoScene(*scene);
        exitCode = app.Run(options.frames);
        if (!options.screenshot.empty()) {
            // Must happen inside this block, while the engine still owns the renderer that drawing
            // refers to.
            auto shot = drawing.CaptureScreen();
            if (!shot || !shot->SavePng(options.screenshot)) exitCode = 1;
        }
    }
    engine::GlyphSource::Set(nullptr);
    return exitCode;
}
