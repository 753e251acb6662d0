// The widget event system: finds the topmost widget under each pointer and sends it pointer events.
#pragma once

#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/input/touch.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;

/// An engine module that runs after the input module: each frame it lays out the canvases, reads the
/// touches and sends down, up, click, drag and scroll events to widgets, and answers the input layer's
/// "pointer over a widget" question. The topmost widget is the last one drawn (highest canvas sortOrder,
/// then hierarchy order) under the pointer whose raycastTarget is set and whose canvas groups block
/// pointers. It also holds the keyboard focus for input fields. Install with EventSystem::Install. Main
/// thread only.
class EventSystem : public EngineModule {
public:
    /// After InputModule (-50), before modules of order 0.
    static constexpr int ORDER = -40;
    /// Pointer movement in screen pixels before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 10;

    /// Adds an event system to `engine` (owned by it) unless one is there, and sets the input hook.
    static EventSystem& Install(Engine& engine);
    static EventSystem* Current();
    EventSystem();
    ~EventSystem() override;

    void OnInput() override;

    /// The topmost pointer-taking widget at a screen position, or nullptr.
    Graphic* Raycast(Vector2 screenPosition) const;
    bool IsPointerOverWidget(int fingerId) const;
    /// Feeds one pointer phase directly (the input phase does this from the touch list).
    void ProcessPointer(int fingerId, Vector2 screenPosition, TouchPhase phase);
    /// A mouse wheel step at a position: goes to the nearest scroll handler under it.
    void ProcessScroll(Vector2 screenPosition, Vector2 delta);

    /// The focused object (an input field), or nullptr.
    GameObject* Selected() const;
    /// Moves the focus; the old holder hears OnDeselect.
    void SetSelected(GameObject* object);
    /// Text typed on the keyboard (SDL text input) and editing keys, for the focused input field.
    void ProcessText(const std::string& utf8);
    void ProcessKey(UiKey key);
    /// Takes the SDL events meant for widgets (mouse wheel, text input, editing keys while a field has the
    /// focus); false for others. The window's event loop calls it.
    bool HandleSdlEvent(const void* sdlEvent);

private:
    struct Press {
        Handle<GameObject> hit;
        Handle<Component> handler;      // took the down
        Handle<Component> dragHandler;  // took the drag, once it began
        Vector2 pressPosition;
        Vector2 lastPosition;
        float canvasScale = 1;
        bool dragging = false;
    };
    void Down(int fingerId, Vector2 position);
    void Move(Press& press, int fingerId, Vector2 position);
    void Up(int fingerId, Vector2 position);
    PointerEvent MakeEvent(const Press& press, int fingerId, Vector2 position) const;

    std::map<int, Press> presses;
    Handle<GameObject> selected;
};

}  // namespace engine
