// The input engine module: applies pointer feeds each frame, keeps the touch list and sends touch notices.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/picking/pointer_hit_tester.h"

namespace engine {

class GameObject;

/// Owned by the engine (see Input::Install); the Input facade reaches the one that exists. Its input phase
/// runs the scripted input, applies the feeds queued since the last frame, rebuilds the touch list and
/// delivers TouchListener notices: to the object picked at the press, then to the TouchSurfaces the touch
/// crosses. Main thread only.
class InputModule : public EngineModule {
public:
    /// Runs before modules of order 0, after a window that pumps its events at a lower order.
    static constexpr int ORDER = -50;
    /// A press within this many seconds of the same finger's release, and near it, counts as a repeat tap.
    static constexpr float MULTI_TAP_SECONDS = 0.3f;

    InputModule();
    ~InputModule() override;
    static InputModule* Current();

    void OnInput() override;

    void FeedPointer(int fingerId, Vector2 screenPosition, bool down);
    void FeedMouseButton(int button, bool down);
    void CancelAll();

    const std::vector<Touch>& Touches() const { return touches; }
    const Touch* FindTouch(int fingerId) const;
    bool MouseButtonDown(int button) const;
    bool MouseButtonHeld(int button) const;
    bool MouseButtonUp(int button) const;
    Vector2 MousePosition() const { return mousePosition; }

    /// The widget hook is kept for the process, not per module, so a widget canvas may set it before the
    /// input module exists or outlive it.
    static void SetPointerOverWidgetHook(std::function<bool(int)> hook);
    static bool IsPointerOverWidget(int fingerId);
    /// The nearest object under a screen point through the main camera, honouring its culling mask: the
    /// HitAreas first, then the Picking testers (physics), the earlier winning a tie. A shape of a body on
    /// another object reports its own object when a TouchListener is on it, else the body's. False when there
    /// is no main camera or nothing is hit. `ray`, when given, receives the pointer ray whenever
    /// there is a main camera.
    bool Pick(Vector2 screenPosition, PointerHit& hit, Ray* ray = nullptr) const;

    ScriptedInput& Script() { return script; }

private:
    struct Feed {
        enum class Kind { POINTER, BUTTON, CANCEL } kind;
        int id;
        Vector2 position;
        bool down;
    };
    /// One finger's state across frames. `changedThisFrame` is set when it began or ended in this frame: a
    /// further begin or end in the same frame waits for the next one, so every press shows both phases.
    struct Finger {
        int id = 0;
        bool down = false;
        bool listed = false;
        bool changedThisFrame = false;
        Touch touch;
        Vector2 previousPosition;
        float lastChangeTime = 0;
        float lastReleaseTime = -1e30f;
        Vector2 lastReleasePosition;
        int lastTapCount = 0;
        Handle<GameObject> target;
        /// The touch surfaces that took up this touch, in the order they did.
        std::vector<Handle<GameObject>> surfaces;
        Vector2 pressPosition;
    };

    void ApplyFeeds();
    bool ApplyPointer(const Feed& feed);
    bool ApplyButton(const Feed& feed);
    void BeginFrame();
    void FinishTouches();
    void DeliverNotices();
    void NoticeFor(Finger& finger);
    void SurfaceNoticesFor(Finger& finger);
    void FillInfo(const Finger& finger, GameObject* object, TouchInfo& info) const;
    /// Whether `ray` crosses a shape of `object` itself (hit areas, then the Picking testers).
    static bool Crosses(const Ray& ray, uint32_t mask, GameObject& object, PointerHit& hit);

    ScriptedInput script;
    std::vector<Feed> pending;
    std::map<int, std::unique_ptr<Finger>> fingers;
    std::vector<Touch> touches;
    Vector2 mousePosition;
    bool buttonHeld[3] = {}, buttonDown[3] = {}, buttonUp[3] = {};
};

}  // namespace engine
