// Touch notices: touches that go down on an object, or cross a touch surface, are followed to their release
// and reported to the object's listeners.
#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/hit_area.h"
#include "engine/input/internal/camera_bridge.h"
#include "engine/input/internal/input_module.h"
#include "engine/input/touch_listener.h"
#include "engine/input/touch_surface.h"
#include "engine/picking/picking.h"

namespace engine {

namespace {
// Turns the touch state of listed fingers into listener calls for down, drag, up and tap. Two
// routes run per finger: one keeps the single object picked at the press in finger.target, the
// other gathers into finger.surfaces the surfaces whose own shapes the pointer ray crosses. Both
// hold on to their objects through handles until the touch ends or is cancelled, and both send
// through one helper that walks the object's components.
enum class Notice { DOWN, DRAG, UP, TAP };

/// Calls the active, enabled listeners of `object`. The components are gathered first because a listener
/// may add or remove components while it is called.
void Send(GameObject& object, Notice notice, const TouchInfo& info) {
    std::vector<Handle<Component>> receivers;
    for (const auto& component : object.Components())
        receivers.emplace_back(component.get());
    for (const Handle<Component>& handle : receivers) {
        Component* component = handle.Get();
        // Checked just before each call, so a component removed or disabled by an earlier listener
        // in the same round is skipped.
        if (!component || !component->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<TouchListener*>(component);
        if (!listener) continue;
        switch (notice) {
            case Notice::DOWN:
                listener->OnTouchDown(info);
                break;
            case Notice::DRAG:
                listener->OnTouchDrag(info);
                break;
            case Notice::UP:
                listener->OnTouchUp(info);
                break;
            case Notice::TAP:
                listener->OnTap(info);
                break;
        }
    }
}
}  // namespace

// NoticeFor must run first: at a press it sets finger.pressPosition and finger.target, and
// SurfaceNoticesFor reads both, the target to avoid telling the same object twice.
void InputModule::DeliverNotices() {
    for (auto& [id, finger] : fingers) {
        if (!finger->listed) continue;
        NoticeFor(*finger);
        SurfaceNoticesFor(*finger);
    }
}

// Tests the object's own shapes alone, so nothing in front of it can block the ray. hit is written
// only when the result is true.
bool InputModule::Crosses(const Ray& ray, uint32_t mask, GameObject& object, PointerHit& hit) {
    if (!(mask & (1u << object.Layer()))) return false;
    HitAreaTester areas;
    PointerHit onArea, onShape;
    const bool area = areas.RaycastObject(ray, object, onArea);
    const bool shape = Picking::RaycastObject(ray, mask, object, onShape);
    if (!area && !shape) return false;
    // The nearer crossing wins and a tie goes to the hit area: area at 4 and shape at 6 gives the
    // area, area at 6 and shape at 4 gives the shape.
    hit = area && (!shape || onArea.distance <= onShape.distance) ? onArea : onShape;
    return true;
}

void InputModule::SurfaceNoticesFor(Finger& finger) {
    const Touch& touch = finger.touch;
    if (touch.phase == TouchPhase::BEGAN) finger.surfaces.clear();
    const bool held = touch.phase != TouchPhase::ENDED && touch.phase != TouchPhase::CANCELED;
    // A copy taken before new surfaces are added, so a surface taken up in this frame gets its
    // down now and its first drag next frame. It also keeps the release notices going after the
    // list is cleared.
    std::vector<Handle<GameObject>> followed = finger.surfaces;
    if (!held) finger.surfaces.clear();
    Ray ray;
    uint32_t mask = 0;
    const bool hasCamera = detail::MainCameraRay(touch.position, ray, mask);
    const bool overWidget = IsPointerOverWidget(finger.id);
    auto fill = [&](GameObject& object, TouchInfo& info) {
        PointerHit hit;
        info.touch = touch;
        info.object = &object;
        info.ray = ray;
        info.pressPosition = finger.pressPosition;
        // Without a camera or over a widget this is false and point stays unset, yet followed
        // surfaces still get their notices.
        info.hit = hasCamera && !overWidget && Crosses(ray, mask, object, hit);
        if (info.hit) info.point = hit.point;
    };
    for (const Handle<GameObject>& handle : followed) {
        GameObject* object = handle.Get();
        if (!object) continue;
        TouchInfo info;
        fill(*object, info);
        if (held) {
            Send(*object, Notice::DRAG, info);
            continue;
        }
        Send(*object, Notice::UP, info);
        // A cancelled touch ends with up and no tap.
        if (touch.phase == TouchPhase::ENDED && info.hit) Send(*object, Notice::TAP, info);
    }
    if (!held || !hasCamera || overWidget) return;
    // The surfaces are gathered first: a listener may enable, disable or destroy surfaces while it is called.
    std::vector<Handle<GameObject>> candidates;
    for (TouchSurface* surface : TouchSurface::Enabled())
        candidates.emplace_back(&surface->GetGameObject());
    for (const Handle<GameObject>& handle : candidates) {
        GameObject* object = handle.Get();
        if (!object || object == finger.target.Get()) continue;
        // Skips surfaces already followed, and an object that is listed twice among the
        // candidates.
        if (std::find(finger.surfaces.begin(), finger.surfaces.end(), handle) != finger.surfaces.end())
            continue;
        TouchInfo info;
        fill(*object, info);
        if (!info.hit) continue;
        finger.surfaces.push_back(handle);
        Send(*object, Notice::DOWN, info);
    }
}

// Picks again at the current position. Unlike Crosses, hit needs the object to be the one picked,
// so another object picked in its place makes it false.
void InputModule::FillInfo(const Finger& finger, GameObject* object, TouchInfo& info) const {
    info.touch = finger.touch;
    info.object = object;
    info.pressPosition = finger.pressPosition;
    PointerHit hit;
    bool any = Pick(finger.touch.position, hit, &info.ray);
    info.hit = any && hit.object == object && !IsPointerOverWidget(finger.id);
    if (info.hit) info.point = hit.point;
}

void InputModule::NoticeFor(Finger& finger) {
    const Touch& touch = finger.touch;
    TouchInfo info;
    if (touch.phase == TouchPhase::BEGAN) {
        // Cleared before the early returns, so a press over a widget or on nothing leaves no
        // target and the later phases send nothing.
        finger.target = nullptr;
        finger.pressPosition = touch.position;
        if (IsPointerOverWidget(finger.id)) return;
        PointerHit hit;
        if (!Pick(touch.position, hit, &info.ray)) return;
        finger.target = Handle<GameObject>(hit.object);
        info.touch = touch;
        info.object = hit.object;
        info.hit = true;
        info.point = hit.point;
        info.pressPosition = touch.position;
        Send(*hit.object, Notice::DOWN, info);
        return;
    }
    GameObject* object = finger.target.Get();
    if (!object) return;
    FillInfo(finger, object, info);
    if (touch.phase == TouchPhase::MOVED || touch.phase == TouchPhase::STATIONARY) {
        Send(*object, Notice::DRAG, info);
        return;
    }
    // Only ended or cancelled touches are expected here. The target is dropped before the
    // listeners run; the local pointer serves the last notices.
    finger.target = nullptr;
    Send(*object, Notice::UP, info);
    // The object may have been destroyed by its own OnTouchUp; it still exists until the end of the frame.
    if (touch.phase == TouchPhase::ENDED && info.hit) Send(*object, Notice::TAP, info);
}

}  // namespace engine
