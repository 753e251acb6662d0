// Input::HandleSdlEvent: the window's mouse, finger and minimise events as pointer feeds in screen pixels.
#include <SDL.h>

#include <map>

#include "engine/input/input.h"
#include "engine/input/motion_sensors.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
/// Window points to screen pixels: scaled to the drawable (larger on high-density displays), y flipped,
/// then taken from the play area's corner (a point on the bars around it lies outside the screen).
Vector2 WindowToScreen(Uint32 windowId, int x, int y) {
    const int drawableW = Screen::DrawableWidth(), drawableH = Screen::DrawableHeight();
    int w = drawableW, h = drawableH;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    float sx = w > 0 ? static_cast<float>(drawableW) / static_cast<float>(w) : 1.0f;
    float sy = h > 0 ? static_cast<float>(drawableH) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx - static_cast<float>(Screen::PlayX()),
            static_cast<float>(drawableH) - static_cast<float>(y) * sy - static_cast<float>(Screen::PlayY())};
}

/// SDL finger ids are large and arbitrary; each held finger gets the lowest free small id, 0 first.
std::map<SDL_FingerID, int>& FingerIds() {
    static std::map<SDL_FingerID, int> ids;
    return ids;
}

int FingerIdFor(SDL_FingerID sdlId, bool create) {
    auto& ids = FingerIds();
    if (auto it = ids.find(sdlId); it != ids.end()) return it->second;
    if (!create) return -1;
    auto taken = [&ids](int candidate) {
        for (const auto& entry : ids) {
            if (entry.second == candidate) return true;
        }
        return false;
    };
    int candidate = 0;
    while (taken(candidate))
        ++candidate;
    ids[sdlId] = candidate;
    return candidate;
}

void CancelAllPointers() {
    Input::CancelAll();
    FingerIds().clear();
}

void HandleFinger(const SDL_TouchFingerEvent& e) {
    // Fingers come over the whole window (0..1); the screen is the play area inside it.
    Vector2 at{
        e.x * static_cast<float>(Screen::DrawableWidth()) - static_cast<float>(Screen::PlayX()),
        (1.0f - e.y) * static_cast<float>(Screen::DrawableHeight()) - static_cast<float>(Screen::PlayY())};
    int id = FingerIdFor(e.fingerId, e.type == SDL_FINGERDOWN);
    if (id < 0) return;
    bool down = e.type != SDL_FINGERUP;
    Input::FeedPointer(id, at, down);
    if (!down) FingerIds().erase(e.fingerId);
}

/// Ctrl+drag pinches: a second finger mirrors the mouse about a centre PINCH_GAP / 2 pixels to the left of
/// the press, so moving away from it spreads the fingers and moving towards it closes them.
constexpr float PINCH_GAP = 160.0f;
struct CtrlPinch {
    bool active = false;
    Vector2 centre;
};

CtrlPinch& Pinch() {
    static CtrlPinch pinch;
    return pinch;
}

/// True when the event belongs to a Ctrl+drag pinch (and was fed as two fingers).
bool HandleCtrlPinch(const SDL_Event& event, Vector2 at) {
    CtrlPinch& pinch = Pinch();
    const bool left = event.type == SDL_MOUSEMOTION ? (event.motion.state & SDL_BUTTON_LMASK) != 0
                                                    : event.button.button == SDL_BUTTON_LEFT;
    if (event.type == SDL_MOUSEBUTTONDOWN && left && (SDL_GetModState() & KMOD_CTRL)) {
        pinch = {true, at - Vector2(PINCH_GAP / 2, 0)};
    } else if (!pinch.active) {
        return false;
    }
    const bool down = event.type != SDL_MOUSEBUTTONUP || !left;
    Input::FeedPointer(0, at, down);
    Input::FeedPointer(1, pinch.centre * 2 - at, down);
    if (!down) pinch.active = false;
    return true;
}

/// The mouse wheel pinches at the pointer, as two fingers spreading (up) or closing (down) would.
void HandleWheel(const SDL_MouseWheelEvent& e) {
    ScriptedInput* script = Input::Script();
    if (!script || script->Busy() || e.y == 0) return;
    const float gap = 160.0f, travel = 60.0f * static_cast<float>(e.y > 0 ? 1 : -1);
    script->Pinch(InputPoint::AtScreen(Input::MousePosition()), gap, gap + travel, 0.15f);
}
}  // namespace

void Input::HandleSdlEvent(const SDL_Event& event) {
    if (MotionSensors::HandleSdlEvent(event)) return;
    switch (event.type) {
        case SDL_MOUSEWHEEL:
            HandleWheel(event.wheel);
            return;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Vector2 at = WindowToScreen(event.motion.windowID, event.motion.x, event.motion.y);
            if (HandleCtrlPinch(event, at)) return;
            FeedPointer(0, at, (event.motion.state & SDL_BUTTON_LMASK) != 0);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID) return;
            if (HandleCtrlPinch(event, WindowToScreen(b.windowID, b.x, b.y))) return;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (b.button == SDL_BUTTON_LEFT) FeedPointer(0, WindowToScreen(b.windowID, b.x, b.y), down);
            if (b.button == SDL_BUTTON_RIGHT) FeedMouseButton(1, down);
            if (b.button == SDL_BUTTON_MIDDLE) FeedMouseButton(2, down);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            return;
        case SDL_WINDOWEVENT:
            // A release outside an unfocused or minimised window never arrives: end the touches now.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                CancelAllPointers();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAllPointers();
            return;
        default:
            return;
    }
}

}  // namespace engine
