// Touch notices: touches that go down on an object are followed to their release and reported to its
// listeners.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/internal/input_module.h"
#include "engine/input/touch_listener.h"

namespace engine {

namespace {
enum class Notice { DOWN, DRAG, UP, TAP };

/// Calls the active, enabled listeners of `object`. The components are gathered first because a listener
/// may add or remove components while it is called.
void Send(GameObject& object, Notice notice, const TouchInfo& info) {
    std::vector<Handle<Component>> receivers;
    for (const auto& component : object.Components())
        receivers.emplace_back(component.get());
    for (const Handle<Component>& handle : receivers) {
        Component* component = handle.Get();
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

void InputModule::DeliverNotices() {
    for (auto& [id, finger] : fingers) {
        if (finger->listed) NoticeFor(*finger);
    }
}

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
    finger.target = nullptr;
    Send(*object, Notice::UP, info);
    // The object may have been destroyed by its own OnTouchUp; it still exists until the end of the frame.
    if (touch.phase == TouchPhase::ENDED && info.hit) Send(*object, Notice::TAP, info);
}

}  // namespace engine
