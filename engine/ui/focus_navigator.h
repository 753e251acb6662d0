// Navigation without a pointer: a focus ring moved by the keyboard or a game controller, and a cursor.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/focus_order.h"
#include "engine/ui/graphic.h"

union SDL_Event;

namespace engine {

/// The keys navigation understands, whatever device sends them: arrows (d-pad), the next and previous
/// targets (Tab and Shift+Tab, the shoulder buttons), press (Enter, Space, the A button) and back (the B
/// button; Escape stays the window's back key).
enum class NavKey { UP, DOWN, LEFT, RIGHT, NEXT, PREVIOUS, PRESS, BACK };

/// One thing the focus can rest on: an interactable widget (a Selectable whose centre a pointer would
/// reach) or a tappable world object (an enabled HitArea whose object or a parent listens to touches and
/// that nothing covers at its centre). `rect` is in screen pixels, origin bottom-left.
struct FocusTarget {
    Handle<GameObject> object;
    Rect rect;
    bool world = false;
};

/// An engine module that runs after the event system. Keys and the stick arrive through FeedKey and
/// FeedStick (the window's SDL events through HandleSdlEvent, scripts directly); nothing happens until
/// one does, so a run that uses only the pointer behaves and draws exactly as without it.
///
/// Tab and the arrows move the focus over the current targets (reading order, right to left when the
/// reading-direction hook says so; arrows go to the nearest target that way). Press clicks a focused
/// widget, or holds the pointer down at the cursor over a focused world object until released, so taps
/// and drags reach the scene as a finger's would; while it is held the arrows and the stick move the
/// cursor, dragging. A scene that draws with the pointer asks for the free cursor each frame
/// (RequestFreeCursor): then the arrows move the cursor whenever no widget has the focus, and press
/// draws. A ring around the focus (and the cursor, while it is in use) is drawn over every canvas until
/// a real pointer is used. Install with FocusNavigator::Install. Main thread only.
class FocusNavigator : public EngineModule {
public:
    /// After EventSystem (-40).
    static constexpr int ORDER = -39;
    /// Cursor speed in screen heights per second at full deflection; Shift (or a light stick) is slower.
    static constexpr float CURSOR_SPEED = 0.35f;
    static constexpr float SLOW_FACTOR = 0.25f;
    /// Stick deflection below which it is at rest, and above which it counts as an arrow for the focus.
    static constexpr float STICK_DEAD_ZONE = 0.2f;
    static constexpr float STICK_STEP = 0.5f;
    /// The finger the cursor presses with (the mouse's).
    static constexpr int CURSOR_FINGER = 0;

    /// Adds the navigator to `engine` (owned by it) unless one is there.
    static FocusNavigator& Install(Engine& engine);
    /// The navigator of the running engine, or nullptr.
    static FocusNavigator* Current();
    FocusNavigator();
    ~FocusNavigator() override;

    /// A key went down or up; `slow` is Shift held (slower cursor). Applied at the next input phase.
    void FeedKey(NavKey key, bool down, bool slow = false);
    /// The stick's deflection, each axis -1..1, y up.
    void FeedStick(Vector2 deflection);
    /// Keys, controller buttons and sticks from the window; true for an event it took. Keys are left to
    /// a focused input field while one is being edited. A controller plugged in is opened here.
    bool HandleSdlEvent(const SDL_Event& event);
    /// Opens the game controllers already plugged in (SDL's game-controller subsystem is started on first
    /// use); windowed runs call it once.
    static void OpenControllers();
    /// For the frame after this one: the scene draws with the pointer (see the class note).
    static void RequestFreeCursor();
    /// Whether reading runs right to left (the language's direction); asked when the order is built.
    static void SetRightToLeftHook(std::function<bool()> hook);

    void OnInput() override;

    /// The focused widget or world object, or nullptr.
    GameObject* Focused() const { return focused.Get(); }
    /// The targets of this frame in reading order (built on demand).
    std::vector<FocusTarget> Targets() const;
    /// Whether the cursor is in use (free cursor, or a press held at it), and where it is in pixels.
    bool CursorActive() const { return cursorActive; }
    Vector2 Cursor() const { return cursor; }
    bool PressHeld() const { return pressHeld; }
    /// Whether the ring shows (navigation was used since the last real pointer).
    bool RingVisible() const { return ringVisible; }
    /// Drops the focus and hides the ring, as a real pointer does.
    void Reset();
    /// Lets go of every held key, the stick and a held press (the window lost the keyboard).
    void ReleaseAll();

    /// The B button: the phone's back key. The app raises the same thing as for Escape.
    Event<> backRequested;
    /// The ring's colours: a bright inner line with a dark outline, seen on light and dark alike.
    Color ringColor{1.0f, 0.82f, 0.1f, 1};
    Color ringOutline{0.08f, 0.08f, 0.16f, 1};

private:
    struct KeyFeed {
        NavKey key;
        bool down;
        bool slow;
    };
    void ApplyKey(const KeyFeed& feed);
    void Step(int delta);
    void Move(FocusDirection direction);
    void Press(bool down);
    void FocusOn(const FocusTarget& target);
    void MoveCursor(float dt);
    bool FreeCursorWanted() const;
    bool WidgetFocused() const;
    void StickEdges();
    void AppendRing(std::vector<UiQuad>& out) const;

    std::vector<KeyFeed> pending;
    bool held[4] = {};
    bool slow = false;
    Vector2 stick;
    bool stickOut[4] = {};
    Handle<GameObject> focused;
    bool focusedWorld = false;
    bool ringVisible = false;
    bool cursorActive = false;
    bool pressHeld = false;
    Vector2 cursor;
};

}  // namespace engine
