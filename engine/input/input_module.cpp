// The input phase: pointer feeds become touches with phases, then touch notices go to the objects hit.
#include "engine/input/internal/input_module.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/hit_area.h"
#include "engine/input/internal/camera_bridge.h"
#include "engine/input/motion_sensors.h"
#include "engine/input/touch_listener.h"
#include "engine/picking/picking.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
InputModule* current = nullptr;

/// The process's pointer-over-widget hook.
std::function<bool(int)>& OverWidget() {
    static std::function<bool(int)> hook;
    return hook;
}

bool ListensForTouches(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (dynamic_cast<const TouchListener*>(c.get())) return true;
    }
    return false;
}

/// How far (pixels) a repeat press may land from the previous release: a quarter inch.
float MultiTapPixels() {
    return Screen::Dpi() * 0.25f;
}
}  // namespace

InputModule::InputModule() {
    order = ORDER;
    if (!current) current = this;
}

InputModule::~InputModule() {
    if (current == this) current = nullptr;
}

InputModule* InputModule::Current() {
    return current;
}

void InputModule::OnInput() {
    script.Advance(Time::UnscaledDeltaTime());
    MotionSensors::Advance(Time::UnscaledDeltaTime());
    BeginFrame();
    ApplyFeeds();
    FinishTouches();
    DeliverNotices();
}

void InputModule::FeedPointer(int fingerId, Vector2 screenPosition, bool down) {
    if (fingerId < 0) return;
    pending.push_back({Feed::Kind::POINTER, fingerId, screenPosition, down});
}

void InputModule::FeedMouseButton(int button, bool down) {
    if (button < 1 || button > 2) return;
    pending.push_back({Feed::Kind::BUTTON, button, {}, down});
}

void InputModule::CancelAll() {
    pending.push_back({Feed::Kind::CANCEL, -1, {}, false});
}

void InputModule::BeginFrame() {
    for (auto& [id, finger] : fingers) {
        Finger& f = *finger;
        f.changedThisFrame = false;
        if (!f.listed) continue;
        if (f.touch.phase == TouchPhase::ENDED || f.touch.phase == TouchPhase::CANCELED) {
            f.listed = false;
            continue;
        }
        f.touch.phase = TouchPhase::STATIONARY;
        f.touch.deltaPosition = Vector2::Zero();
        f.previousPosition = f.touch.position;
    }
    std::fill(std::begin(buttonDown), std::end(buttonDown), false);
    std::fill(std::begin(buttonUp), std::end(buttonUp), false);
}

void InputModule::ApplyFeeds() {
    std::vector<Feed> feeds;
    feeds.swap(pending);
    std::set<int> blocked;  // fingers (and buttons, negated) whose later feeds wait for the next frame
    auto defer = [&](const Feed& feed, int key) {
        blocked.insert(key);
        pending.push_back(feed);
    };
    for (const Feed& feed : feeds) {
        if (feed.kind == Feed::Kind::CANCEL && feed.id < 0) {
            for (auto& [id, finger] : fingers) {
                Feed one{Feed::Kind::CANCEL, id, {}, false};
                if (blocked.count(id) || !ApplyPointer(one)) defer(one, id);
            }
            continue;
        }
        int key = feed.kind == Feed::Kind::BUTTON ? -feed.id - 1 : feed.id;
        if (blocked.count(key)) {
            pending.push_back(feed);
            continue;
        }
        bool applied = feed.kind == Feed::Kind::BUTTON ? ApplyButton(feed) : ApplyPointer(feed);
        if (!applied) defer(feed, key);
    }
}

bool InputModule::ApplyPointer(const Feed& feed) {
    auto& slot = fingers[feed.id];
    if (!slot) {
        slot = std::make_unique<Finger>();
        slot->id = feed.id;
    }
    Finger& f = *slot;
    if (feed.kind == Feed::Kind::CANCEL) {
        if (!f.down) return true;
        if (f.changedThisFrame) return false;
        f.down = false;
        f.touch.phase = TouchPhase::CANCELED;
        f.changedThisFrame = true;
        return true;
    }
    if (feed.id == 0) mousePosition = feed.position;
    if (feed.down == f.down) {
        if (f.down && f.touch.position != feed.position) {
            f.touch.position = feed.position;
            if (f.touch.phase != TouchPhase::BEGAN) {
                f.touch.phase = TouchPhase::MOVED;
                f.touch.deltaPosition = feed.position - f.previousPosition;
            }
        }
        return true;
    }
    if (f.changedThisFrame) return false;
    f.changedThisFrame = true;
    f.down = feed.down;
    if (feed.down) {
        f.listed = true;
        f.touch = Touch{feed.id, feed.position, Vector2::Zero(), TouchPhase::BEGAN, 0, 1};
        f.previousPosition = feed.position;
    } else {
        f.touch.phase = TouchPhase::ENDED;
        f.touch.deltaPosition = feed.position - f.previousPosition;
        f.touch.position = feed.position;
    }
    return true;
}

bool InputModule::ApplyButton(const Feed& feed) {
    int b = feed.id;
    if (buttonHeld[b] == feed.down) return true;
    if (buttonDown[b] || buttonUp[b]) return false;
    buttonHeld[b] = feed.down;
    (feed.down ? buttonDown : buttonUp)[b] = true;
    return true;
}

void InputModule::FinishTouches() {
    float now = Time::UnscaledTime();
    touches.clear();
    for (auto& [id, finger] : fingers) {
        Finger& f = *finger;
        if (!f.listed) continue;
        Touch& t = f.touch;
        t.deltaTime = t.phase == TouchPhase::BEGAN ? 0 : now - f.lastChangeTime;
        if (t.phase != TouchPhase::STATIONARY) f.lastChangeTime = now;
        if (t.phase == TouchPhase::BEGAN) {
            bool repeat = now - f.lastReleaseTime <= MULTI_TAP_SECONDS &&
                          Vector2::Distance(t.position, f.lastReleasePosition) <= MultiTapPixels();
            t.tapCount = repeat ? f.lastTapCount + 1 : 1;
        } else if (t.phase == TouchPhase::ENDED) {
            f.lastReleaseTime = now;
            f.lastReleasePosition = t.position;
            f.lastTapCount = t.tapCount;
        } else if (t.phase == TouchPhase::CANCELED) {
            f.lastTapCount = 0;
            f.lastReleaseTime = -1e30f;
        }
        touches.push_back(t);
    }
}

const Touch* InputModule::FindTouch(int fingerId) const {
    for (const Touch& t : touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool InputModule::MouseButtonDown(int button) const {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        return t && t->phase == TouchPhase::BEGAN;
    }
    return button > 0 && button < 3 && buttonDown[button];
}

bool InputModule::MouseButtonHeld(int button) const {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        return t && t->phase != TouchPhase::ENDED && t->phase != TouchPhase::CANCELED;
    }
    return button > 0 && button < 3 && buttonHeld[button];
}

bool InputModule::MouseButtonUp(int button) const {
    if (button == 0) {
        const Touch* t = FindTouch(0);
        return t && (t->phase == TouchPhase::ENDED || t->phase == TouchPhase::CANCELED);
    }
    return button > 0 && button < 3 && buttonUp[button];
}

void InputModule::SetPointerOverWidgetHook(std::function<bool(int)> hook) {
    OverWidget() = std::move(hook);
}

bool InputModule::IsPointerOverWidget(int fingerId) {
    const auto& hook = OverWidget();
    return hook && hook(fingerId);
}

bool InputModule::Pick(Vector2 screenPosition, PointerHit& hit, Ray* rayOut) const {
    Ray ray;
    uint32_t mask = 0;
    if (!detail::MainCameraRay(screenPosition, ray, mask)) return false;
    if (rayOut) *rayOut = ray;
    PointerHit best;
    HitAreaTester hitAreas;
    const bool onArea = hitAreas.Raycast(ray, mask, best) && best.object;
    PointerHit shape;
    if (Picking::Raycast(ray, mask, shape) && (!onArea || shape.distance < best.distance)) best = shape;
    if (!best.object) return false;
    // A touched piece of a stroke reaches the stroke unless the piece listens for itself.
    if (best.body && !ListensForTouches(*best.object)) best.object = best.body;
    hit = best;
    return true;
}

}  // namespace engine
