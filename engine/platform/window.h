// The desktop window: SDL2 with an OpenGL 3.3 core context, its events, pause/resume notices and quit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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
    /// The window's top-left corner on the desktop; centred when unset or when on no display.
    std::optional<int> x;
    std::optional<int> y;
    /// Opens fullscreen (on the desktop's resolution).
    bool fullscreen = false;
    /// The play area's shape (width / height): the game draws into the largest centred rectangle of this
    /// shape and the window's bars around it are filled; 0 uses the whole drawable.
    float playAspect = 9.0f / 16.0f;
    /// The smallest size the player can make the window, in points (a smaller asked size lowers it).
    int minWidth = 320;
    int minHeight = 480;
};

/// A rectangle of the drawable in pixels, from its bottom-left corner.
struct PlayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The largest rectangle of shape `aspect` (width / height) in a drawable of width × height pixels,
/// centred; the whole drawable when its own shape is within a pixel of that, or when `aspect` is 0.
PlayArea FitPlayArea(int width, int height, float aspect);

/// Where the window is, for the preferences: its windowed size in points and position, and whether it
/// is fullscreen (the windowed size and position are the ones it returns to).
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

class Preferences;
/// Stores `placement` under the keys "window.x", "window.y", "window.width", "window.height" and
/// "window.fullscreen".
void SavePlacement(Preferences& preferences, const WindowPlacement& placement);
/// Applies a stored placement to `settings`; a size outside 16..16384 or a missing key leaves the
/// settings' own value, and a size below the settings' minimum is raised to it.
void RestorePlacement(const Preferences& preferences, WindowSettings& settings);

/// A display's area on the desktop, in window points.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Where a window of `width`×`height` whose top-left corner was kept at (x, y) opens: there when a piece
/// of it at least 64×32 (or the whole window, when smaller) lies on one of `displays`; otherwise moved onto
/// the display it is nearest to, whole when it fits and with its top-left corner on it when not.
/// Unchanged when there are no displays.
void PlaceOnDisplays(int& x, int& y, int width, int height, std::span<const DisplayArea> displays);

/// Parses a "--window" value "WxH" (e.g. "540x960"; both between 16 and 16384); false when malformed.
bool ParseWindowSize(std::string_view text, int& width, int& height);

/// One SDL window with a current OpenGL 3.3 core context. Keeps Screen's size equal to the play area's
/// (FitPlayArea of the drawable) and Screen's play area placed in the drawable.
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
    /// Where the game draws in the drawable (Screen has its size); the rest is the frame around it.
    PlayArea Play() const { return play; }
    bool Paused() const { return paused; }
    bool Fullscreen() const;
    /// Switches between fullscreen on the desktop's resolution and the last windowed size and position.
    void ToggleFullscreen();
    WindowPlacement Placement() const;
    /// Brings the window to the front (and out of minimised), as for a link handed over by a later launch.
    void Raise();
    /// The window's icon from RGBA8 pixels, top row first.
    void SetIcon(const std::uint8_t* rgba, int width, int height);
    /// True once the window was closed (or destroyed from outside) or the app was asked to quit.
    bool QuitRequested() const { return quitRequested; }
    /// Events handled since the window opened (any kind: the player is doing something).
    uint64_t EventsHandled() const { return eventsHandled; }
    /// True once after the window was exposed, shown or resized: what it shows must be drawn anew.
    bool TakeRedrawNeeded() { return std::exchange(redrawNeeded, false); }
    SDL_Window* Handle() const { return window; }

    /// `true` when the app goes to the background (minimised, or the system's background notice), `false`
    /// when it comes back. Fired once per change.
    Event<bool> pauseChanged;
    /// The drawable's new size in pixels (the play area may have changed with it).
    Event<int, int> resized;
    /// The windowed size or position changed, or fullscreen was toggled (for keeping them).
    Event<> placementChanged;
    /// Escape, or a system back key: the phone's back button.
    Event<> backPressed;
    /// Every SDL event, after the window handled it (for the input layer). The window's own keys (F11 and
    /// Alt+Enter for fullscreen) are not forwarded.
    Event<const SDL_Event&> sdlEvent;

private:
    Window() = default;
    /// False for an event the window consumed.
    bool HandleEvent(const SDL_Event& event);
    void RememberWindowedPlacement();
    void SetPaused(bool value);
    void UpdateSize();
    /// Moves a window opened at a kept position so that its inner corner is there, once the window
    /// manager has framed it.
    void SettleKeptPosition();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    float playAspect = 0;
    PlayArea play;
    bool paused = false;
    bool quitRequested = false;
    bool redrawNeeded = true;
    uint64_t eventsHandled = 0;
    WindowPlacement windowed;  // the last size and position while neither fullscreen nor maximised
    std::optional<std::pair<int, int>> keptPosition;  // the inner corner to settle at, until framed
    int settlePolls = 0;
};

/// Pumps a window's events at the start of each frame (before input) and asks the engine to quit when
/// the window does. While the window is paused (minimised or hidden) it stops the engine's rendering and
/// waits for an event (at most PAUSED_WAIT_MS) before each frame, so the game logic still runs, slowly,
/// and the process sleeps. Any event keeps the engine at its full frame rate for a while. Does not own
/// the window.
class WindowModule : public EngineModule {
public:
    static constexpr int ORDER = -100;
    static constexpr int PAUSED_WAIT_MS = 250;
    WindowModule(Window& window, Engine& engine);
    void OnInput() override;

private:
    Window& window;
    Engine& engine;
    uint64_t eventsSeen = 0;
};

}  // namespace engine
