// The ostrilon executable: reads the command line, sets up folders and logging, and runs the start scene.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/folders.h"
#include "game/app/demo_components.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> frames;
    std::optional<double> maxSeconds;
    std::string scene = "demo";
};

constexpr const char* USAGE =
    "usage: ostrilon [--headless] [--data-dir DIR] [--frames N] [--max-seconds S] [--scene NAME]\n";

bool ParseNumber(std::string_view text, double& out) {
    char* end = nullptr;
    std::string copy(text);
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end && *end == '\0' && out >= 0;
}

/// Fills `options`; on a bad command line prints why and returns false.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        double number = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir" && value(v)) {
            options.dataDir = std::string(v);
        } else if (arg == "--frames" && value(v) && ParseNumber(v, number) &&
                   number == static_cast<uint64_t>(number)) {
            options.frames = static_cast<uint64_t>(number);
        } else if (arg == "--max-seconds" && value(v) && ParseNumber(v, number)) {
            options.maxSeconds = number;
        } else if (arg == "--scene" && value(v) && !v.empty()) {
            options.scene = std::string(v);
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "ostrilon: bad or incomplete option \"%s\"\n%s", argv[i], USAGE);
            return false;
        }
    }
    return true;
}

void LoadLayers() {
    auto text = engine::Resources::LoadText("layers.json");
    std::string error;
    if (text && !engine::Layers::LoadFromJson(*text, &error))
        engine::Log::Error("Layers", "layers.json: " + error);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (options.dataDir) engine::Folders::SetDataFolder(*options.dataDir);
    engine::Log::OpenFile(engine::Folders::DataFolder() / "ostrilon.log");
    if (!options.headless) {
        engine::Log::Important("App", "no window yet: running headless");
    }

    engine::Engine engine(engine::EngineSettings{.headless = true});
    LoadLayers();
    OstrilonGame::Demo::RegisterDemoComponents();

    auto load = engine::SceneManager::LoadSceneAsync(options.scene);
    load->completed.Add([&engine](bool ok) {
        if (!ok) engine.Quit(1);
    });
    int code = engine.Run(options.frames, options.maxSeconds);
    engine::Log::Info("App", "stopped after " + std::to_string(engine::Time::FrameCount()) + " frames");
    return code;
}
