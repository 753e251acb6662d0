// The focus navigator's devices: the window's keys and SDL game controllers turned into navigation keys.
#include <SDL.h>

#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigator.h"

namespace engine {

namespace {
// Window events become calls to FeedKey, FeedStick, ReleaseAll and Reset, which keeps device
// details out of the rest of the navigator. HandleSdlEvent is the entry point, and KeyFor and
// ButtonFor translate codes for it, leaving their output unset when they return false. Keys and
// buttons wait in the queue for the next input phase, while losing the window's focus or touching
// a real pointer acts at once. Controllers are opened in OpenControllers or when SDL announces
// one.
bool KeyFor(SDL_Keycode code, bool shift, NavKey& out) {
    switch (code) {
        case SDLK_UP:
            out = NavKey::UP;
            return true;
        case SDLK_DOWN:
            out = NavKey::DOWN;
            return true;
        case SDLK_LEFT:
            out = NavKey::LEFT;
            return true;
        case SDLK_RIGHT:
            out = NavKey::RIGHT;
            return true;
        case SDLK_TAB:
            out = shift ? NavKey::PREVIOUS : NavKey::NEXT;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            out = NavKey::PRESS;
            return true;
        default:
            return false;
    }
}

bool ButtonFor(Uint8 button, NavKey& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = NavKey::UP;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = NavKey::DOWN;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = NavKey::LEFT;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = NavKey::RIGHT;
            return true;
        case SDL_CONTROLLER_BUTTON_A:
            out = NavKey::PRESS;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = NavKey::BACK;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = NavKey::PREVIOUS;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = NavKey::NEXT;
            return true;
        default:
            return false;
    }
}

void Open(int index) {
    // SDL's joystick indices also cover devices it has no controller mapping for; those are
    // skipped.
    if (!SDL_IsGameController(index)) return;
    // SDL sends buttons and axes only for an open controller, so the pad is left open. Opening one
    // that is already open returns the same object.
    if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
        const char* name = SDL_GameControllerName(pad);
        Log::Info("Input", std::string("game controller: ") + (name ? name : "unnamed"));
    }
}

// SDL's range is -32768 to 32767, so the far negative end comes out just past -1; FeedStick clamps
// it.
float Axis(Sint16 value) {
    return static_cast<float>(value) / 32767.0f;
}
}  // namespace

void FocusNavigator::OpenControllers() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Input", std::string("no game controllers: ") + SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

bool FocusNavigator::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Releases are left to the field as well, which is why OnInput lets go of all held
            // keys while something is selected.
            if (const EventSystem* events = EventSystem::Current(); events && events->Selected())
                return false;
            NavKey key;
            if (!KeyFor(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0, key)) return false;
            // A held key repeats only for the cursor, which reads the held state instead.
            if (e.key.repeat) return true;
            FeedKey(key, e.type == SDL_KEYDOWN, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            NavKey key;
            if (!ButtonFor(e.cbutton.button, key)) return false;
            // No slow argument is passed, so the d-pad moves the cursor at full speed.
            FeedKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Only the left stick navigates; the right stick and the triggers are left to others.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // Each event carries a single axis, so the other keeps its last value.
                FeedStick({Axis(e.caxis.value), stick.y});
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL's y grows downward and the navigator's upward: a raw 16384 becomes about
                // -0.5, just enough for a step down.
                FeedStick({stick.x, -Axis(e.caxis.value)});
            } else {
                return false;
            }
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, the kind Open takes, and not an instance
            // id.
            Open(e.cdevice.which);
            return true;
        case SDL_WINDOWEVENT:
            // Keys released while another window has the keyboard never arrive here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            // A real pointer takes over: the ring goes until the keys are used again.
            Reset();
            return false;
        default:
            return false;
    }
}

}  // namespace engine
