// SDL window and GL context creation, event handling, pause/resume and the --window size parser.
#include "engine/platform/window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/internal/x11_session.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
// The whole text must be one decimal number: "540px" stops before the end and fails, as do an
// empty text, a leading space and a value too large for int. `out` may already be written when the
// tail is wrong, so callers pass a temporary.
bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

/// SDL unloads Mesa's EGL driver when GL closes, and LeakSanitizer then reports the few blocks the driver
/// never frees as "<unknown module>", which no suppression can match. Keeping the driver loaded until the
/// process ends (it is reused by a later window anyway) lets sanitized runs exit clean. A library that is
/// not there is simply not pinned.
void PinMesaDriver() {
    // The returned handles are not kept, since RTLD_NODELETE holds a loaded library in place
    // without one.
    for (const char* library : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
}

/// Scales (w, h) down, keeping the shape, to fit 90% of the display's usable area. The offscreen driver's
/// made-up display is nobody's screen: its windows (screenshots) keep the size asked for.
void FitToDisplay(int& w, int& h) {
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "offscreen")
        return;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    double scale = std::min(0.9 * usable.w / w, 0.9 * usable.h / h);
    if (scale >= 1.0) return;
    w = std::max(1, static_cast<int>(w * scale));
    h = std::max(1, static_cast<int>(h * scale));
}
/// The usable areas of the displays (without panels), or their whole bounds when SDL cannot tell.
std::vector<DisplayArea> Displays() {
    std::vector<DisplayArea> areas;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0 && SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return areas;
}

/// How many frames a window opened at a kept position waits for the window manager's frame.
constexpr int SETTLE_POLLS = 120;

// The zero that RestorePlacement reads for a missing size falls outside this range, so one test
// covers both missing and absurd values.
bool ValidSize(int value) {
    return value >= 16 && value <= 16384;
}
}  // namespace

void SavePlacement(Preferences& preferences, const WindowPlacement& placement) {
    preferences.SetInt("window.x", placement.x);
    preferences.SetInt("window.y", placement.y);
    preferences.SetInt("window.width", placement.width);
    preferences.SetInt("window.height", placement.height);
    preferences.SetInt("window.fullscreen", placement.fullscreen ? 1 : 0);
}

void RestorePlacement(const Preferences& preferences, WindowSettings& settings) {
    const int width = preferences.GetInt("window.width", 0), height = preferences.GetInt("window.height", 0);
    if (ValidSize(width) && ValidSize(height)) {
        settings.width = std::max(width, settings.minWidth);
        settings.height = std::max(height, settings.minHeight);
    }
    if (preferences.HasKey("window.x") && preferences.HasKey("window.y")) {
        settings.x = preferences.GetInt("window.x");
        settings.y = preferences.GetInt("window.y");
    }
    if (preferences.HasKey("window.fullscreen"))
        settings.fullscreen = preferences.GetInt("window.fullscreen") != 0;
}

void PlaceOnDisplays(int& x, int& y, int width, int height, std::span<const DisplayArea> displays) {
    if (displays.empty()) return;
    const int needW = std::min(64, width), needH = std::min(32, height);
    long best = -1;
    const DisplayArea* nearest = &displays.front();
    for (const DisplayArea& d : displays) {
        const int overlapW = std::min(x + width, d.x + d.width) - std::max(x, d.x);
        const int overlapH = std::min(y + height, d.y + d.height) - std::max(y, d.y);
        if (overlapW >= needW && overlapH >= needH) return;
        // Distance from the window's centre to the display's area, on each axis.
        const long cx = x + width / 2, cy = y + height / 2;
        const long dx = std::max({0L, d.x - cx, cx - (d.x + d.width)});
        const long dy = std::max({0L, d.y - cy, cy - (d.y + d.height)});
        if (best < 0 || dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = &d;
        }
    }
    x = std::max(nearest->x, std::min(x, nearest->x + nearest->width - width));
    y = std::max(nearest->y, std::min(y, nearest->y + nearest->height - height));
}

PlayArea FitPlayArea(int width, int height, float aspect) {
    PlayArea area{0, 0, width, height};
    if (aspect <= 0 || width <= 0 || height <= 0) return area;
    const double fitWidth = height * static_cast<double>(aspect);
    if (std::abs(fitWidth - width) <= 1.0) return area;  // the drawable has the shape already
    if (fitWidth < width) {
        area.width = std::max(1, static_cast<int>(std::lround(fitWidth)));
        area.x = (width - area.width) / 2;
    } else {
        area.height = std::max(1, static_cast<int>(std::lround(width / static_cast<double>(aspect))));
        area.y = (height - area.height) / 2;
    }
    return area;
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    // The first x splits the text: "540x960" gives 540 and 960, while "540x960x2" fails because
    // "960x2" is not a number. The outputs are written only after both parts pass, so a failed
    // parse leaves the caller's size alone.
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window", std::string("SDL video: ") + SDL_GetError());
        return nullptr;
    }
    PinMesaDriver();
    std::unique_ptr<Window> self(new Window());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    int w = settings.width > 0 ? settings.width : 720, h = settings.height > 0 ? settings.height : 1280;
    if (settings.fitToDisplay) FitToDisplay(w, h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (settings.x && settings.y) {
        x = *settings.x;
        y = *settings.y;
        const auto displays = Displays();
        PlaceOnDisplays(x, y, w, h, displays);
        self->keptPosition = {x, y};
    }
    self->window = SDL_CreateWindow(settings.title.c_str(), x, y, w, h, flags);
    if (!self->window) {
        Log::Error("Window", std::string("cannot create the window: ") + SDL_GetError());
        return nullptr;  // the destructor releases the video subsystem
    }
    self->context = SDL_GL_CreateContext(self->window);
    if (!self->context) {
        Log::Error("Window", std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(self->window, static_cast<SDL_GLContext>(self->context));
    self->playAspect = settings.playAspect;
    // The player cannot shrink the window below a usable size; a smaller asked size (a test) stays.
    SDL_SetWindowMinimumSize(self->window, std::min(settings.minWidth, w), std::min(settings.minHeight, h));
    X11Session::Watch(self->window);
    self->RememberWindowedPlacement();
    if (settings.fullscreen) self->ToggleFullscreen();
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    self->UpdateSize();
    Log::Info("Window", "opened " + std::to_string(self->width) + "x" + std::to_string(self->height));
    return self;
}

Window::~Window() {
    X11Session::Unwatch();
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    X11Session::Settle();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SettleKeptPosition() {
    // The window manager puts the frame, not the inner area, at the corner a new window asks for; SDL
    // knows the frame's size once the window is framed, and then moves the inner corner where it was.
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool framed =
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && (top > 0 || left > 0);
    if (!framed && ++settlePolls < SETTLE_POLLS) return;
    if (framed) SDL_SetWindowPosition(window, keptPosition->first, keptPosition->second);
    keptPosition.reset();
}

void Window::UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w <= 0 || h <= 0) return;  // minimised windows report 0: keep the last real size
    bool changed = w != width || h != height;
    width = w;
    height = h;
    play = FitPlayArea(w, h, playAspect);
    Screen::SetSize(play.width, play.height);
    Screen::SetPlayArea(play.x, play.y, w, h);
    if (changed) resized.Invoke(w, h);
}

void Window::SetPaused(bool value) {
    // Minimising can arrive as more than one SDL event; this check turns them into a single
    // notice. The flag changes before the event fires, so listeners that ask Paused get the new
    // state.
    if (paused == value) return;
    paused = value;
    Log::Info("Window", value ? "paused" : "resumed");
    pauseChanged.Invoke(value);
}

bool Window::Fullscreen() const {
    // SDL's desktop-fullscreen mask includes the plain fullscreen bit, so either kind counts.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    const bool goFullscreen = !Fullscreen();
    // Must run before the switch: once the window is fullscreen, RememberWindowedPlacement returns
    // without storing anything.
    if (goFullscreen) RememberWindowedPlacement();
    if (SDL_SetWindowFullscreen(window, goFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window", std::string("cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    // Puts the remembered size and position back explicitly instead of relying on the window
    // system to do so.
    if (!goFullscreen) {
        SDL_SetWindowSize(window, windowed.width, windowed.height);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    UpdateSize();
    placementChanged.Invoke();
}

void Window::Raise() {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

void Window::SetIcon(const std::uint8_t* rgba, int w, int h) {
    // The surface borrows the caller's pixels, which must be tightly packed: a 64 pixel wide icon
    // has rows of 256 bytes. SDL_SetWindowIcon makes its own copy, so the pixels are needed only
    // during this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), w, h, 32,
                                                              w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void Window::RememberWindowedPlacement() {
    if (SDL_GetWindowFlags(window) &
        (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    WindowPlacement now;
    SDL_GetWindowPosition(window, &now.x, &now.y);
    SDL_GetWindowSize(window, &now.width, &now.height);
    if (keptPosition) {  // not settled yet: the corner to keep is still the kept one
        now.x = keptPosition->first;
        now.y = keptPosition->second;
    }
    const bool changed = now.x != windowed.x || now.y != windowed.y || now.width != windowed.width ||
                         now.height != windowed.height;
    windowed = now;
    if (changed) placementChanged.Invoke();
}

WindowPlacement Window::Placement() const {
    WindowPlacement placement = windowed;
    // Fullscreen is asked of SDL each time; the flag inside `windowed` is not maintained.
    placement.fullscreen = Fullscreen();
    return placement;
}

bool Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
                if (!event.key.repeat) ToggleFullscreen();
                return false;
            }
            if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !event.key.repeat) backPressed.Invoke();
            break;
        }
        case SDL_SYSWMEVENT:
            // Raw X events: a window destroyed from outside (a session ending) is a quit.
            if (X11Session::IsWindowDestroyed(event)) quitRequested = true;
            return false;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    UpdateSize();
                    redrawNeeded = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateSize();
                    RememberWindowedPlacement();
                    redrawNeeded = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redrawNeeded = true;
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    RememberWindowedPlacement();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quitRequested = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ++eventsHandled;
        if (HandleEvent(event)) sdlEvent.Invoke(event);
    }
    if (X11Session::WindowLost()) quitRequested = true;
    if (keptPosition) SettleKeptPosition();
}

void Window::SwapBuffers() {
    // A window destroyed from outside has nothing left to show.
    if (!X11Session::WindowLost()) SDL_GL_SwapWindow(window);
}

WindowModule::WindowModule(Window& w, Engine& e) : window(w), engine(e) {
    order = ORDER;
}

void WindowModule::OnInput() {
    // A paused window sleeps until something happens (or a while passes, so timers still run).
    if (window.Paused()) SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MS);
    window.PollEvents();
    if (window.EventsHandled() != eventsSeen) {
        eventsSeen = window.EventsHandled();
        engine.KeepFullRate();
    }
    if (window.TakeRedrawNeeded()) engine.RequestRedraw();
    engine.SetRenderingSuspended(window.Paused());
    if (window.QuitRequested() && !engine.QuitRequested()) engine.Quit(0);
}

}  // namespace engine
