// The window: the --window option, Screen's size, pause/resume notices and quitting through the engine.
#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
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

TEST_F(WindowTest, ResizingFollowsThroughToTheScreenAndTheRenderer) {
    std::vector<std::pair<int, int>> sizes;
    auto id = window->resized.Add([&sizes](int w, int h) { sizes.emplace_back(w, h); });
    SDL_SetWindowSize(window->Handle(), 200, 100);
    window->PollEvents();
    MakeCamera("Main Camera", {0, 0, -10}, 5)->backgroundColor = engine::Color::Green();
    renderer->Render();
    auto shot = renderer->CaptureScreen();
    SDL_SetWindowSize(window->Handle(), WIDTH, HEIGHT);
    window->PollEvents();
    window->resized.Remove(id);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), std::make_pair(200, 100));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 200);
    EXPECT_EQ(shot->height, 100);
    EXPECT_TRUE(enginetest::Near(shot->GetPixel(199, 99), {0, 255, 0, 255}));
    EXPECT_EQ(engine::Screen::Width(), WIDTH);
}

}  // namespace
