// Scripted pointers for headless runs: taps, drags, holds and pinches fed through the real pointer path.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

/// A point given in screen pixels (origin bottom-left), viewport units (0..1 across the screen) or world
/// units (converted through the main camera each frame it is used).
struct InputPoint {
    enum class Space { SCREEN, VIEWPORT, WORLD };
    Space space = Space::SCREEN;
    Vector3 value;

    static InputPoint AtScreen(Vector2 pixels) { return {Space::SCREEN, Vector3(pixels)}; }
    static InputPoint AtViewport(Vector2 viewport) { return {Space::VIEWPORT, Vector3(viewport)}; }
    static InputPoint AtWorld(Vector3 world) { return {Space::WORLD, world}; }
    /// Screen pixels; a world point with no main camera maps to the screen centre (and logs a warning).
    Vector2 ToScreen() const;
};

/// A queue of pointer actions run one after another, advanced by the input module at the start of each
/// frame by the unscaled frame time. Its presses go through Input::FeedPointer, so they produce the same
/// phases and notices as a real pointer. Owned by the InputModule; main thread only.
///
/// Timing: an action's first press is applied in the frame after it is queued (or after the previous
/// action ends); a tap releases on the frame after its press; drags and holds release on the frame after
/// their duration has passed.
class ScriptedInput {
public:
    ScriptedInput();
    ~ScriptedInput();

    /// Press and release at one point on consecutive frames.
    void Tap(InputPoint at, int fingerId = 0);
    /// Press at `path[0]`, move along the polyline at a steady speed over `seconds`, release at its end.
    /// An empty path is ignored (logged).
    void Drag(std::vector<InputPoint> path, float seconds, int fingerId = 0);
    /// Press at a point and keep it still for `seconds`, then release.
    void Hold(InputPoint at, float seconds, int fingerId = 0);
    /// Two fingers (0 and 1) placed on a horizontal line through `centre`, `startDistance` pixels apart,
    /// moving to `endDistance` apart over `seconds`, then released.
    void Pinch(InputPoint centre, float startDistance, float endDistance, float seconds);
    /// Nothing for `seconds`.
    void Wait(float seconds);

    /// True while an action runs or waits in the queue.
    bool Busy() const;
    /// Drops every queued action and releases the fingers the running one holds.
    void Clear();
    /// Runs the queue by `dt` seconds; called by the input module before it applies the feeds.
    void Advance(float dt);

private:
    struct Action;
    std::deque<std::unique_ptr<Action>> queue;
    bool started = false;
    float elapsed = 0;
};

}  // namespace engine
