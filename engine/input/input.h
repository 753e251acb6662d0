// The input facade: touches, the mouse as touch 0, pointer-over-widget and scripted input.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/math/vector2.h"

union SDL_Event;

namespace engine {

class Engine;
class InputModule;
class ScriptedInput;

/// Static access to the input module of the running engine. Every query answers "nothing" (no touches,
/// buttons up) and feeds are dropped when no module is installed. Main thread only.
///
/// Frame model: pointer changes fed between frames (SDL events, FeedPointer, scripted input) are applied
/// in the input phase at the start of the next frame; the touch list and button queries then describe that
/// frame until the next one starts.
class Input {
public:
    /// Adds an InputModule to `engine` (owned by it, run before other modules) unless one is there; returns
    /// it. The module also installs the HitArea tester.
    static InputModule& Install(Engine& engine);
    /// The module of the running engine, or nullptr.
    static InputModule* Module();

    /// Touches of this frame, ordered by finger id; ended and cancelled touches are listed on their last
    /// frame.
    static int TouchCount();
    /// The touch at `index` (0..TouchCount()-1); a default Touch for an index out of range.
    static Touch GetTouch(int index);
    /// The touch with this finger id this frame; false when that finger has no touch.
    static bool FindTouch(int fingerId, Touch& out);

    /// Mouse buttons: button 0 is touch 0 (the left button, or the first finger); 1 is the right button and
    /// 2 the middle one, which make no touches.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    /// The last known position of the mouse or touch 0, in screen pixels from the bottom-left.
    static Vector2 MousePosition();
    /// The position of the touch with this finger id, or MousePosition() when it has none (or for -1).
    static Vector2 PointerPosition(int fingerId);

    /// The widget toolkit answers whether the pointer with a finger id (-1: the mouse) is over a widget that
    /// takes pointers; a touch that begins over one gets no per-object notices. Pass an empty function to
    /// clear it. The hook belongs to the process, so it may be set before Install and outlive the module.
    static void SetPointerOverWidgetHook(std::function<bool(int fingerId)> hook);
    /// False when no hook is set. -1 asks about the mouse (touch 0).
    static bool IsPointerOverWidget(int fingerId = -1);

    /// Feeds one pointer from the platform: the finger is at `screenPosition` (pixels, origin bottom-left)
    /// and pressed or not. A change of `down` begins or ends a touch; a position change while down moves
    /// it; a position while up only moves the mouse position. Applied at the start of the next frame.
    static void FeedPointer(int fingerId, Vector2 screenPosition, bool down);
    /// Right (1) and middle (2) mouse buttons; applied like FeedPointer.
    static void FeedMouseButton(int button, bool down);
    /// Cancels every held touch (app paused, window minimised): each reports CANCELED next frame.
    static void CancelAll();
    /// Translates the window's mouse, finger and minimise events into the feeds above; ignores the rest
    /// and the mouse events SDL synthesises from touches.
    static void HandleSdlEvent(const SDL_Event& event);

    /// The scripted pointer source for headless runs; nullptr when no module is installed.
    static ScriptedInput* Script();
};

}  // namespace engine
