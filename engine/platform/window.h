// The desktop window: SDL2 with an OpenGL 3.3 core context, its events, pause/resume notices and quit.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/event.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Ostrilon";
    /// Requested size in window points; a phone-like portrait default.
    int width = 720;
    int height = 1280;
    /// Shrinks the size (keeping its shape) when it does not fit the display's usable area.
    bool fitToDisplay = true;
    bool resizable = true;
    /// Waits for the display's refresh on SwapBuffers.
    bool vsync = true;
    /// Creates the window hidden (tests on the offscreen driver).
    bool hidden = false;
};

/// Parses a "--window" value "WxH" (e.g. "540x960"; both between 16 and 16384); false when malformed.
bool ParseWindowSize(std::string_view text, int& width, int& height);

/// One SDL window with a current OpenGL 3.3 core context. Keeps Screen's size equal to the drawable size.
/// Create and use on the main thread; at most one at a time. Destroying it destroys the context, so
/// destroy the GL renderer first.
class Window {
public:
    /// Opens the window and makes its context current; nullptr (and logged) when SDL or GL fails.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending event: size changes, pause/resume, quit; forwards each to `sdlEvent`.
    void PollEvents();
    void SwapBuffers();

    /// The drawable size in pixels (may exceed the window's points on high-density displays).
    int Width() const { return width; }
    int Height() const { return height; }
    bool Paused() const { return paused; }
    /// True once the window was closed or the app was asked to quit.
    bool QuitRequested() const { return quitRequested; }
    SDL_Window* Handle() const { return window; }

    /// `true` when the app goes to the background (minimised, or the system's background notice), `false`
    /// when it comes back. Fired once per change.
    Event<bool> pauseChanged;
    /// The drawable's new size in pixels.
    Event<int, int> resized;
    /// Every SDL event, after the window handled it (for the input layer).
    Event<const SDL_Event&> sdlEvent;

private:
    Window() = default;
    void HandleEvent(const SDL_Event& event);
    void SetPaused(bool value);
    void UpdateSize();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    bool paused = false;
    bool quitRequested = false;
};

/// Pumps a window's events at the start of each frame (before input) and asks the engine to quit when
/// the window does. Does not own the window.
class WindowModule : public EngineModule {
public:
    static constexpr int ORDER = -100;
    WindowModule(Window& window, Engine& engine);
    void OnInput() override;

private:
    Window& window;
    Engine& engine;
};

}  // namespace engine
