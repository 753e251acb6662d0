// What widgets implement to receive pointer events from the event system.
#pragma once

#include <string>

#include "engine/math/vector2.h"

namespace engine {

class GameObject;

/// Editing keys the focused widget receives.
enum class UiKey { BACKSPACE, RETURN, ESCAPE };

/// One pointer event. Positions are screen pixels (origin bottom-left); `canvasDelta` is the movement
/// since the last event in canvas units of the pressed widget's canvas. Valid only during the call.
struct PointerEvent {
    int fingerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    Vector2 canvasDelta;
    /// Mouse wheel steps for scroll events (positive: up/away from the user).
    Vector2 scrollDelta;
    /// Screen pixels per canvas unit of the canvas the event is on.
    float canvasScale = 1;
    /// The object the pointer went down on (the topmost widget hit).
    GameObject* pressed = nullptr;
    bool dragging = false;
};

/// Inherit besides Component. The event system sends each event to the nearest handler at or above the
/// topmost widget under the pointer that wants it; only active, enabled components are called. Main thread.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Released over the handler that took the down, without a drag.
    virtual void OnPointerClick(const PointerEvent&) {}
    /// Whether this handler takes drags; a drag goes to the nearest one that does.
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual bool WantsScroll() const { return false; }
    virtual void OnScroll(const PointerEvent&) {}
    /// Keyboard focus moved elsewhere (input fields end editing).
    virtual void OnDeselect() {}
    /// Typed text (UTF-8) and editing keys while this handler's object holds the focus.
    virtual void OnTextInput(const std::string& utf8) { (void)utf8; }
    virtual void OnKey(UiKey key) { (void)key; }
};

}  // namespace engine
