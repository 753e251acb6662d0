// The event system: ray casts against widget rectangles, press tracking, drags, clicks, scrolls and focus.
#include "engine/ui/event_system.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
EventSystem* current = nullptr;

template <typename Pred>
Component* FindHandler(GameObject* from, Pred&& wants) {
    for (GameObject* at = from; at; at = at->Parent()) {
        for (const auto& c : at->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->IsActiveAndEnabled() && wants(*h)) return c.get();
        }
    }
    return nullptr;
}
PointerHandler* AsHandler(const Handle<Component>& c) {
    Component* component = c.Get();
    return component && component->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(component) : nullptr;
}
}  // namespace

EventSystem& EventSystem::Install(Engine& engine) {
    if (EventSystem* existing = engine.FindModule<EventSystem>()) return *existing;
    return engine.AddOwnedModule(std::make_unique<EventSystem>());
}

EventSystem* EventSystem::Current() {
    return current;
}

EventSystem::EventSystem() {
    order = ORDER;
    current = this;
    Input::SetPointerOverWidgetHook([this](int fingerId) { return IsPointerOverWidget(fingerId); });
}

EventSystem::~EventSystem() {
    if (current == this) {
        current = nullptr;
        Input::SetPointerOverWidgetHook({});
    }
}

Graphic* EventSystem::Raycast(Vector2 screenPosition) const {
    const auto canvases = Canvas::All();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const Vector2 point = (*c)->ScreenToCanvas(screenPosition);
        const auto graphics = (*c)->Graphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if ((*g)->raycastTarget && CanvasGroup::BlocksPointer((*g)->GetGameObject()) &&
                (*g)->HitTest(point))
                return *g;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverWidget(int fingerId) const {
    Canvas::LayoutAll();
    return Raycast(Input::PointerPosition(fingerId)) != nullptr;
}

void EventSystem::OnInput() {
    Canvas::LayoutAll();
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        ProcessPointer(t.fingerId, t.position, t.phase);
    }
}

void EventSystem::ProcessPointer(int fingerId, Vector2 position, TouchPhase phase) {
    switch (phase) {
        case TouchPhase::BEGAN:
            return Down(fingerId, position);
        case TouchPhase::MOVED:
        case TouchPhase::STATIONARY:
            if (auto it = presses.find(fingerId); it != presses.end()) Move(it->second, fingerId, position);
            return;
        case TouchPhase::ENDED:
        case TouchPhase::CANCELED:
            return Up(fingerId, position);
    }
}

PointerEvent EventSystem::MakeEvent(const Press& press, int fingerId, Vector2 position) const {
    PointerEvent e;
    e.fingerId = fingerId;
    e.position = position;
    e.pressPosition = press.pressPosition;
    e.delta = position - press.lastPosition;
    e.canvasScale = press.canvasScale;
    e.canvasDelta = e.delta / press.canvasScale;
    e.pressed = press.hit.Get();
    e.dragging = press.dragging;
    return e;
}

void EventSystem::Down(int fingerId, Vector2 position) {
    Press press;
    press.pressPosition = press.lastPosition = position;
    Graphic* hit = Raycast(position);
    if (hit) {
        press.hit = Handle<GameObject>(&hit->GetGameObject());
        if (Canvas* canvas = hit->GetComponentInParent<Canvas>()) press.canvasScale = canvas->ScaleFactor();
        press.handler =
            Handle<Component>(FindHandler(&hit->GetGameObject(), [](PointerHandler&) { return true; }));
    }
    // A press anywhere else takes the keyboard focus away from a field.
    GameObject* focus = selected.Get();
    const bool onFocus =
        hit && focus &&
        (&hit->GetGameObject() == focus || hit->GetTransform().IsChildOf(focus->GetTransform()));
    if (focus && !onFocus) SetSelected(nullptr);
    presses[fingerId] = press;
    if (PointerHandler* h = AsHandler(press.handler)) h->OnPointerDown(MakeEvent(press, fingerId, position));
}

void EventSystem::Move(Press& press, int fingerId, Vector2 position) {
    if (!press.dragging && Vector2::Distance(position, press.pressPosition) >= DRAG_THRESHOLD && press.hit) {
        press.dragging = true;
        press.dragHandler =
            Handle<Component>(FindHandler(press.hit.Get(), [](PointerHandler& h) { return h.WantsDrag(); }));
        if (PointerHandler* h = AsHandler(press.dragHandler))
            h->OnBeginDrag(MakeEvent(press, fingerId, position));
    }
    if (press.dragging && position != press.lastPosition) {
        if (PointerHandler* h = AsHandler(press.dragHandler)) h->OnDrag(MakeEvent(press, fingerId, position));
    }
    press.lastPosition = position;
}

void EventSystem::Up(int fingerId, Vector2 position) {
    auto it = presses.find(fingerId);
    if (it == presses.end()) return;
    Press press = it->second;
    presses.erase(it);
    Move(press, fingerId, position);
    const PointerEvent e = MakeEvent(press, fingerId, position);
    if (PointerHandler* h = AsHandler(press.handler)) h->OnPointerUp(e);
    if (press.dragging) {
        if (PointerHandler* h = AsHandler(press.dragHandler)) h->OnEndDrag(e);
        return;
    }
    // A click needs the release over the same handler the press went to.
    Graphic* hit = Raycast(position);
    Component* under =
        hit ? FindHandler(&hit->GetGameObject(), [](PointerHandler&) { return true; }) : nullptr;
    if (under && under == press.handler.Get()) {
        if (PointerHandler* h = AsHandler(press.handler)) h->OnPointerClick(e);
    }
}

void EventSystem::ProcessScroll(Vector2 screenPosition, Vector2 delta) {
    Canvas::LayoutAll();
    Graphic* hit = Raycast(screenPosition);
    if (!hit) return;
    Component* c = FindHandler(&hit->GetGameObject(), [](PointerHandler& h) { return h.WantsScroll(); });
    if (auto* h = c ? dynamic_cast<PointerHandler*>(c) : nullptr) {
        PointerEvent e;
        e.position = screenPosition;
        e.scrollDelta = delta;
        e.pressed = &hit->GetGameObject();
        h->OnScroll(e);
    }
}

}  // namespace engine
