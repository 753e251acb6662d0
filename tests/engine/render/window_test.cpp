// The window: the --window option, Screen's size, pause/resume notices and quitting through the engine.
#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "tests/engine/render/gl_fixture.h"

namespace {

TEST(WindowSizeTest, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"540x960", true, 540, 960}, {"1280X720", true, 1280, 720},
        {"16x16", true, 16, 16},     {"x960", false, 0, 0},
        {"540x", false, 0, 0},       {"540*960", false, 0, 0},
        {"-5x10", false, 0, 0},      {"8x8", false, 0, 0},
        {"540x960x2", false, 0, 0},  {"99999x100", false, 0, 0},
        {"", false, 0, 0},           {" 540x960", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(engine::ParseWindowSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

class WindowTest : public enginetest::GLFixture {
protected:
    void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window->Handle());
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->Handle());
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowTest, SetsTheScreenSizeAndNoticesPauseOncePerChange) {
    EXPECT_EQ(window->Width(), WIDTH);
    EXPECT_EQ(engine::Screen::Width(), WIDTH);
    EXPECT_EQ(engine::Screen::Height(), HEIGHT);
    std::vector<bool> notices;
    auto id = window->pauseChanged.Add([&notices](bool paused) { notices.push_back(paused); });
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_HIDDEN);
    window->PollEvents();
    EXPECT_TRUE(window->Paused());
    Push(SDL_WINDOWEVENT_RESTORED);
    window->PollEvents();
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    window->pauseChanged.Remove(id);
}

TEST_F(WindowTest, ForwardsEventsAndQuitsTheEngine) {
    int seen = 0;
    auto id = window->sdlEvent.Add([&seen](const SDL_Event& e) { seen += e.type == SDL_QUIT; });
    engine::Engine app(engine::EngineSettings{.headless = true});
    app.AddOwnedModule(std::make_unique<engine::WindowModule>(*window, app));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.Run(10), 0);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(seen, 1);
    window->sdlEvent.Remove(id);
}

TEST_F(WindowTest, AWideWindowShowsThePortraitPlayAreaFramedAndCannotShrinkBelowItsMinimum) {
    std::vector<std::pair<int, int>> sizes;
    auto id = window->resized.Add([&sizes](int w, int h) { sizes.emplace_back(w, h); });
    SDL_SetWindowSize(window->Handle(), 400, HEIGHT);
    window->PollEvents();
    const int screenWidth = engine::Screen::Width(), screenHeight = engine::Screen::Height();
    const engine::PlayArea play = window->Play();
    MakeCamera("Main Camera", {0, 0, -10}, 5)->backgroundColor = engine::Color::Green();
    renderer->Render();
    auto shot = renderer->CaptureScreen();
    // Smaller than the minimum (here the asked size, as it is below the default minimum): kept at it.
    SDL_SetWindowSize(window->Handle(), 100, 100);
    window->PollEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Handle(), &w, &h);
    SDL_SetWindowSize(window->Handle(), WIDTH, HEIGHT);
    window->PollEvents();
    window->resized.Remove(id);

    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), std::make_pair(400, HEIGHT));
    // The screen is the play area, 180 x 320 in the middle; the capture is the whole window.
    EXPECT_EQ(screenWidth, WIDTH);
    EXPECT_EQ(screenHeight, HEIGHT);
    EXPECT_EQ(play.x, 110);
    EXPECT_EQ(play.y, 0);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 400);
    EXPECT_EQ(shot->height, HEIGHT);
    EXPECT_TRUE(enginetest::Near(shot->GetPixel(200, 160), {0, 255, 0, 255}));
    EXPECT_TRUE(enginetest::Near(shot->GetPixel(110, 5), {0, 255, 0, 255})) << "the play area's left edge";
    // The bars show the play area's colours, darkened.
    const engine::Color32 bar = shot->GetPixel(20, 160);
    EXPECT_GT(bar.g, 60);
    EXPECT_LT(bar.g, 230);
    EXPECT_GE(w, WIDTH);
    EXPECT_GE(h, HEIGHT);
    EXPECT_EQ(engine::Screen::Width(), WIDTH);
}

// Counts the frames whose render ran.
struct RenderCounter : engine::EngineModule {
    int renders = 0;
    void OnRender() override { ++renders; }
};

TEST_F(WindowTest, AMinimisedWindowRendersNothingButTheFramesGoOn) {
    engine::Engine app(engine::EngineSettings{.headless = true});
    app.AddOwnedModule(std::make_unique<engine::WindowModule>(*window, app));
    auto& counter = app.AddOwnedModule(std::make_unique<RenderCounter>());
    EXPECT_EQ(app.Run(2), 0);
    EXPECT_EQ(counter.renders, 2);
    const uint64_t framesBefore = engine::Time::FrameCount();
    Push(SDL_WINDOWEVENT_MINIMIZED);
    app.Run(3);
    EXPECT_TRUE(app.RenderingSuspended());
    EXPECT_EQ(counter.renders, 2);
    EXPECT_EQ(app.RenderedFrames(), 2u);
    EXPECT_EQ(engine::Time::FrameCount(), framesBefore + 3);
    Push(SDL_WINDOWEVENT_RESTORED);
    app.Run(1);
    EXPECT_EQ(counter.renders, 3);
}

TEST_F(WindowTest, F11AndAltEnterToggleFullscreenAndAreNotPassedOn) {
    int forwarded = 0, changes = 0;
    auto seen =
        window->sdlEvent.Add([&forwarded](const SDL_Event& e) { forwarded += e.type == SDL_KEYDOWN; });
    auto changed = window->placementChanged.Add([&changes] { ++changes; });
    ASSERT_FALSE(window->Fullscreen());
    PushKey(SDLK_F11);
    window->PollEvents();
    EXPECT_TRUE(window->Fullscreen());
    EXPECT_TRUE(window->Placement().fullscreen);
    PushKey(SDLK_RETURN, KMOD_LALT);
    window->PollEvents();
    EXPECT_FALSE(window->Fullscreen());
    // Back to the windowed size it had.
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Handle(), &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(WIDTH, HEIGHT));
    EXPECT_GE(changes, 2);
    // Enter alone is the game's: passed on, no fullscreen.
    PushKey(SDLK_RETURN);
    window->PollEvents();
    EXPECT_FALSE(window->Fullscreen());
    EXPECT_EQ(forwarded, 1);
    window->sdlEvent.Remove(seen);
    window->placementChanged.Remove(changed);
}

TEST_F(WindowTest, EscapeIsTheBackButton) {
    int backs = 0;
    auto id = window->backPressed.Add([&backs] { ++backs; });
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_AC_BACK);
    PushKey(SDLK_a);
    window->PollEvents();
    EXPECT_EQ(backs, 2);
    window->backPressed.Remove(id);
}

TEST_F(WindowTest, ThePlacementIsKeptInThePreferencesAndRestored) {
    const auto file =
        std::filesystem::temp_directory_path() / ("window_test_" + std::to_string(getpid()) + ".db");
    auto preferences = engine::Preferences::Open(file);
    ASSERT_NE(preferences, nullptr);
    SDL_SetWindowSize(window->Handle(), 360, 500);
    window->PollEvents();
    engine::WindowPlacement placement = window->Placement();
    EXPECT_EQ(placement.width, 360);
    EXPECT_EQ(placement.height, 500);
    placement.x = 40;
    placement.y = 30;
    placement.fullscreen = true;
    engine::SavePlacement(*preferences, placement);
    engine::WindowSettings settings;
    engine::RestorePlacement(*preferences, settings);
    EXPECT_EQ(settings.width, 360);
    EXPECT_EQ(settings.height, 500);
    EXPECT_EQ(settings.x, 40);
    EXPECT_EQ(settings.y, 30);
    EXPECT_TRUE(settings.fullscreen);
    // A kept size below the minimum (an old run's 120 x 100) grows to it.
    preferences->SetInt("window.width", 120);
    preferences->SetInt("window.height", 100);
    engine::WindowSettings tiny;
    engine::RestorePlacement(*preferences, tiny);
    EXPECT_EQ(std::make_pair(tiny.width, tiny.height), std::make_pair(tiny.minWidth, tiny.minHeight));
    // A stored size no window can have leaves the default; nothing stored leaves every default.
    preferences->SetInt("window.width", 5);
    engine::WindowSettings fresh;
    engine::RestorePlacement(*preferences, fresh);
    EXPECT_EQ(fresh.width, engine::WindowSettings{}.width);
    preferences->DeleteAll();
    engine::WindowSettings none;
    engine::RestorePlacement(*preferences, none);
    EXPECT_FALSE(none.x.has_value());
    EXPECT_FALSE(none.fullscreen);
    SDL_SetWindowSize(window->Handle(), WIDTH, HEIGHT);
    window->PollEvents();
    preferences.reset();
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

}  // namespace
