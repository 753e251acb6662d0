// The ostrilon executable: reads the command line, sets up folders, logging, the services and the
// automation script, and runs the start scene ("boot" unless --scene names another).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/browser.h"
#include "engine/platform/folders.h"
#include "engine/platform/instance_channel.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/text_glyph_source.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/ui_overlay.h"
#include "engine/ui/ui_registration.h"
#include "formats/app_link.h"
#include "game/app/cursor_module.h"
#include "game/app/demo_components.h"
#include "game/app/game_components.h"
#include "game/automation/script_runner.h"
#include "game/core/game_system.h"
#include "game/localisation/localization.h"
#include "game/play/game.h"
#include "game/services/channel_events.h"
#include "game/services/game_application.h"
#include "game/services/wall_clock.h"

namespace {

struct Options {
    bool headless = false;
    bool fixedStep = false;
    bool houseAds = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assets;
    std::optional<std::string> server;
    std::optional<std::string> now;
    std::optional<std::string> script;
    std::optional<std::string> dump;
    std::optional<std::string> screenshot;
    std::optional<std::string> level;
    std::optional<std::string> link;  // a "zeviziviri://ID" app link, checked
    std::optional<std::string> language;
    std::optional<uint64_t> frames;
    std::optional<double> maxSeconds;
    std::string scene = "boot";
    engine::WindowSettings window;
    bool windowSizeGiven = false;
};

constexpr const char* USAGE =
    "usage: ostrilon [--headless] [--window WxH] [--data-dir DIR] [--assets DIR] [--server URL]\n"
    "                [--now ISO-8601] [zeviziviri://LEVEL-ID]\n"
    "                [--script FILE] [--dump FILE] [--frames N] [--max-seconds S] [--scene NAME]\n"
    "                [--screenshot FILE.png] [--level NAME] [--fixed-step] [--language CODE] [--house-ads]\n";

bool ParseNumber(std::string_view text, double& out) {
    char* end = nullptr;
    std::string copy(text);
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end && *end == '\0' && out >= 0;
}

bool ParseValue(std::string_view arg, std::string_view v, Options& options) {
    double number = 0;
    if (arg == "--data-dir")
        options.dataDir = std::string(v);
    else if (arg == "--assets")
        options.assets = std::string(v);
    else if (arg == "--server")
        options.server = std::string(v);
    else if (arg == "--now")
        options.now = std::string(v);
    else if (arg == "--script")
        options.script = std::string(v);
    else if (arg == "--dump")
        options.dump = std::string(v);
    else if (arg == "--screenshot")
        options.screenshot = std::string(v);
    else if (arg == "--level")
        options.level = std::string(v);
    else if (arg == "--language")
        options.language = std::string(v);
    else if (arg == "--scene")
        options.scene = std::string(v);
    else if (arg == "--frames" && ParseNumber(v, number) && number == static_cast<uint64_t>(number))
        options.frames = static_cast<uint64_t>(number);
    else if (arg == "--max-seconds" && ParseNumber(v, number))
        options.maxSeconds = number;
    else if (arg == "--window")
        return options.windowSizeGiven =
                   engine::ParseWindowSize(v, options.window.width, options.window.height);
    else
        return false;
    return !v.empty();
}

/// Fills `options`; on a bad command line prints why and returns false.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fixed-step") {
            options.fixedStep = true;
        } else if (arg == "--house-ads") {
            options.houseAds = true;
        } else if (arg.starts_with("zeviziviri:")) {
            // The desktop opens the game with a link; a malformed one is reported and the game starts anyway.
            if (formats::AppLinkLevelId(arg))
                options.link = std::string(arg);
            else
                std::fprintf(stderr, "ostrilon: not an Ostrilon level link: \"%s\"\n", argv[i]);
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        } else if (i + 1 >= argc || !ParseValue(arg, argv[i + 1], options)) {
            std::fprintf(stderr, "ostrilon: bad or incomplete option \"%s\"\n%s", argv[i], USAGE);
            return false;
        } else {
            ++i;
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

/// The script of --script, parsed; nullptr (after printing why) when it cannot be used.
std::unique_ptr<OstrilonGame::Automation::ScriptRunner> MakeRunner(const Options& options, bool& ok) {
    ok = true;
    if (!options.script) return nullptr;
    auto text = engine::ReadWholeFile(*options.script);
    std::string error = "cannot read the file";
    auto steps = text ? OstrilonGame::Automation::ParseScript(*text, &error) : std::nullopt;
    if (!steps) {
        std::fprintf(stderr, "ostrilon: script %s: %s\n", options.script->c_str(), error.c_str());
        ok = false;
        return nullptr;
    }
    std::optional<std::filesystem::path> dump;
    if (options.dump) dump = std::filesystem::absolute(*options.dump);
    return std::make_unique<OstrilonGame::Automation::ScriptRunner>(std::move(*steps), dump);
}

/// The window's event pump and the GL renderer, or the null renderer for headless runs.
bool AddPlatformModules(engine::Engine& engine, engine::Window* window) {
    engine::RegisterAnimComponents();
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysics2DComponents();
    engine::RegisterPhysics3DComponents();
    engine::TextGlyphSource::Install();
    engine.AddOwnedModule(std::make_unique<engine::AudioSystem>(window == nullptr));
    engine::EventSystem::Install(engine);
    auto& navigator = engine::FocusNavigator::Install(engine);
    // A controller's B is the phone's back button too; focus reads right to left in Arabic.
    navigator.backRequested.Add([] { Corvane::BoolEvent::Get("BackButton").Raise(true); });
    engine::FocusNavigator::SetRightToLeftHook([] {
        return OstrilonGame::Localization::IsRightToLeftLanguage(
            OstrilonGame::Localization::CurrentLanguageCode());
    });
    engine::UiOverlay::Install(engine);
    if (!window) {
        engine.AddOwnedModule(engine::Renderer::CreateNull());
        return true;
    }
    engine.AddOwnedModule(std::make_unique<engine::WindowModule>(*window, engine));
    engine.AddOwnedModule(std::make_unique<OstrilonGame::CursorModule>());
    window->sdlEvent.Add([](const SDL_Event& e) {
        engine::Input::HandleSdlEvent(e);
        // Wheel, text input and editing keys for the widgets.
        if (auto* events = engine::EventSystem::Current()) events->HandleSdlEvent(&e);
        // Arrows, Tab, Enter and Space, and the controllers, move and press the focus.
        if (auto* focus = engine::FocusNavigator::Current()) focus->HandleSdlEvent(e);
    });
    engine::FocusNavigator::OpenControllers();
    // Escape is the phone's back button.
    window->backPressed.Add([] { Corvane::BoolEvent::Get("BackButton").Raise(true); });
    // Minimising the window is the desktop's "app goes to the background".
    window->pauseChanged.Add([](bool paused) { Corvane::BoolEvent::Get("ApplicationPause").Raise(paused); });
    auto gl = engine::Renderer::CreateGL(window);
    if (!gl) {
        engine::Log::Error("App", "the window has no usable OpenGL 3.3 context");
        return false;
    }
    engine.AddOwnedModule(std::move(gl));
    return true;
}

/// A checked app link's level, for the game: the "AppLink" channel event carries the id (and keeps it as
/// its last value for a scene that looks later).
void OpenAppLink(const std::string& link) {
    const auto id = formats::AppLinkLevelId(link);
    if (!id) {
        engine::Log::Warning("App", "ignored a malformed app link");
        return;
    }
    engine::Log::Info("App", "app link: level " + *id);
    Corvane::StringEvent::Get("AppLink").Raise(*id);
}

/// Takes the links that later launches hand over, once a frame: each is checked again (it comes from
/// outside), and the window is brought to the front.
class InstanceModule : public engine::EngineModule {
public:
    InstanceModule(engine::InstanceChannel channel, engine::Window& window)
        : channel(std::move(channel)), window(window) {
        order = engine::WindowModule::ORDER + 1;
    }
    void OnInput() override {
        for (const std::string& message : channel.Receive()) {
            window.Raise();
            if (!message.empty()) OpenAppLink(message);
        }
    }

private:
    engine::InstanceChannel channel;
    engine::Window& window;
};

/// The game's icon, rasterised from the logo by the build, on the window; none (logged) when missing.
void SetWindowIcon(engine::Window& window) {
    const auto file = engine::Folders::GeneratedAssetsFolder() / "Icons" / "ostrilon-128.png";
    auto icon = engine::Image::LoadFile(file);
    if (!icon || icon->Empty()) {
        engine::Log::Warning("App", "no window icon: cannot read " + file.string());
        return;
    }
    window.SetIcon(reinterpret_cast<const std::uint8_t*>(icon->pixels.data()), icon->width, icon->height);
}

/// Settles the assets folder (--assets, else $OSTRILON_ASSETS, else the search); false, after saying
/// where it looked, when there is none.
bool FindAssets(const Options& options) {
    if (options.assets) engine::Folders::SetAssetsFolder(*options.assets);
    const std::filesystem::path& folder = engine::Folders::AssetsFolder();
    std::error_code error;
    if (options.assets || std::getenv("OSTRILON_ASSETS")) {
        if (std::filesystem::is_directory(folder, error)) return true;
        std::fprintf(stderr, "ostrilon: the assets folder %s (from %s) is not a folder\n", folder.c_str(),
                     options.assets ? "--assets" : "$OSTRILON_ASSETS");
        return false;
    }
    if (engine::Folders::AssetsFound()) return true;
    std::fputs(
        "ostrilon: cannot find the game's assets (a folder \"assets\" holding \"assets.root\").\n"
        "Looked in:\n",
        stderr);
    for (const auto& place : engine::Folders::AssetsSearchOrder())
        std::fprintf(stderr, "  %s\n", place.c_str());
    std::fputs("Reinstall the game, or name the folder with --assets DIR or $OSTRILON_ASSETS.\n", stderr);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (options.now) {
        auto start = Corvane::WallClock::ParseIso8601(*options.now);
        if (!start) {
            std::fprintf(stderr, "ostrilon: --now needs an ISO-8601 time, not \"%s\"\n",
                         options.now->c_str());
            return 2;
        }
        Corvane::WallClock::SetStart(*start);
    }
    bool scriptOk = true;
    auto runner = MakeRunner(options, scriptOk);
    if (!scriptOk) return 2;
    // A dump that cannot be written is found out before anything runs, not reported as written after.
    if (options.dump && !engine::WriteFileAtomically(std::filesystem::absolute(*options.dump), "{}\n")) {
        std::fprintf(stderr, "ostrilon: cannot write the dump %s\n", options.dump->c_str());
        return 2;
    }
    // Without a script the run still ends with the "end" dump.
    std::optional<OstrilonGame::Automation::StateDump> ownDump;
    if (options.dump && !runner) ownDump.emplace(std::filesystem::absolute(*options.dump));
    OstrilonGame::Automation::StateDump* dump = runner ? runner->Dump() : (ownDump ? &*ownDump : nullptr);
    if (!FindAssets(options)) return 1;
    if (options.dataDir) engine::Folders::SetDataFolder(*options.dataDir);
    // A windowed player's run is the one instance of its data folder: a second launch hands over its link
    // (or just brings the window forward) and ends, before it touches the running game's log. Automated
    // runs stay separate.
    std::optional<engine::InstanceChannel> instance;
    const bool singleInstance =
        !options.headless && !options.script && !options.screenshot && !options.frames;
    if (singleInstance) {
        if (const auto runtime = engine::InstanceChannel::RuntimeFolder(); !runtime.empty()) {
            const auto socket = engine::InstanceChannel::SocketFor(runtime, engine::Folders::DataFolder());
            if (engine::InstanceChannel::Send(socket, options.link.value_or(""))) {
                std::puts(options.link ? "ostrilon: the link was handed to the running game"
                                       : "ostrilon: the game is already running");
                return 0;
            }
            instance = engine::InstanceChannel::Listen(socket);
        }
    }
    engine::Log::OpenFile(engine::Folders::DataFolder() / "ostrilon.log");
    engine::Log::Info("App", "assets from " + engine::Folders::AssetsFolder().string() + " and " +
                                 engine::Folders::GeneratedAssetsFolder().string());
    // The window outlives the engine, whose GL renderer must go first.
    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        // A screenshot is compared pixel by pixel: the window keeps the asked size instead of fitting.
        if (options.screenshot) options.window.fitToDisplay = false;
        // The last run's size, position and fullscreen come back unless this run asks for a size.
        const bool keepPlacement = !options.windowSizeGiven && !options.screenshot;
        if (keepPlacement) engine::RestorePlacement(engine::Preferences::Default(), options.window);
        window = engine::Window::Open(options.window);
        if (!window) {
            engine::Log::Warning("App", "no window could be opened: running headless");
            options.headless = true;
        } else {
            SetWindowIcon(*window);
            if (keepPlacement) {
                // Saved whenever it changes, so a killed run keeps it too.
                window->placementChanged.Add([&window] {
                    engine::SavePlacement(engine::Preferences::Default(), window->Placement());
                });
            }
        }
    }
    // Links open in the system's browser only for a player at a window, never in scripted runs.
    engine::Browser::SetLaunchEnabled(window && !options.script);

    // With --fixed-step a windowed run advances by exactly one frame time per frame too, like a headless
    // one, so its screenshots repeat.
    engine::Engine engine(engine::EngineSettings{.headless = options.headless || options.fixedStep});
    // Such a run draws the same random numbers every time too (confetti, reward draws, flying icons).
    if (options.fixedStep) engine::Random::SetDefaultSeed(1);
    LoadLayers();
    engine::Input::Install(engine);
    if (!AddPlatformModules(engine, window.get())) return 1;
    OstrilonGame::Demo::RegisterDemoComponents();
    OstrilonGame::RegisterGameComponents();
    // A player at a window sees the house ads (the video's countdown before it pays); scripted and headless
    // runs close them at once unless --house-ads asks for them.
    const bool showAds = (window && !options.script) || options.houseAds;
    Corvane::GameApplication::Instance().Configure(
        Corvane::ApplicationConfig{.serverOverride = options.server, .instantAds = !showAds});

    if (instance && window)
        engine.AddOwnedModule(std::make_unique<InstanceModule>(std::move(*instance), *window));
    if (options.link) OpenAppLink(*options.link);
    if (options.level) OstrilonGame::GameSystem::SetAuthorLevel(*options.level);
    // For this run only: the saved choice stays as it was unless the player switches.
    if (options.language) OstrilonGame::Localization::SetLanguageOverride(*options.language);
    auto load = engine::SceneManager::LoadSceneAsync(options.scene);
    load->completed.Add([&engine](bool ok) {
        if (!ok) engine.Quit(1);
    });
    if (runner) runner->Start();
    int code = engine.Run(options.frames, options.maxSeconds);
    const auto* shown = engine.FindModule<engine::Renderer>();
    engine::Log::Info("App",
                      "stopped after " + std::to_string(engine::Time::FrameCount()) + " frames" +
                          (shown && shown->UnchangedFrames()
                               ? " (" + std::to_string(shown->UnchangedFrames()) + " unchanged, not drawn)"
                               : std::string()));
    if (options.screenshot) {
        auto* renderer = engine.FindModule<engine::Renderer>();
        auto shot = renderer ? renderer->CaptureScreen() : std::nullopt;
        if (!shot || !shot->SavePng(*options.screenshot)) {
            std::fprintf(stderr, "ostrilon: no screenshot (a window is needed)\n");
            if (code == 0) code = 1;
        }
    }
    if (dump) {
        if (dump->Add("end")) {
            std::printf("dump: %s\n", dump->File().c_str());
        } else {
            std::fprintf(stderr, "ostrilon: the dump %s could not be written\n", dump->File().c_str());
            if (code == 0) code = 1;
        }
    }
    return code;
}
