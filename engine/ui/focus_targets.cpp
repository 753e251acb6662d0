// The focus navigator's targets (widgets a pointer would reach, tappable world objects) and its ring.
#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/hit_area.h"
#include "engine/input/internal/input_module.h"
#include "engine/input/touch_listener.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {
// The list of places the focus can rest is built afresh on each call, and the ring around the
// chosen one is drawn as quads. Targets gathers widgets, then world objects, and sorts them
// together into reading order. Both gatherers test a target at its centre with the raycast or pick
// a pointer would use, so one that is covered there drops out. AppendRing does not use the list:
// it measures the focused object again, so the ring follows one that moves.
std::function<bool()>& RightToLeftHook() {
    static std::function<bool()> hook;
    return hook;
}

bool ListensToTouches(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (dynamic_cast<const TouchListener*>(c.get()) && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// The graphic a raycast hits is often a child of the control, such as its label, so descendants
// count as the control.
bool Under(const GameObject& hit, const GameObject& owner) {
    return &hit == &owner || hit.GetTransform().IsChildOf(owner.GetTransform());
}

/// The screen rectangle around an area's four corners as the camera sees them.
Rect ScreenRectOf(const HitArea& area, const Camera& camera) {
    const Transform& t = area.GetTransform();
    // A circle is measured by the square around it.
    const Vector2 half =
        area.shape == HitArea::Shape::CIRCLE ? Vector2{area.radius, area.radius} : area.size * 0.5f;
    // The bounds start inside out, so the first corner replaces all four.
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner number picks the x side and bit 1 the y side: corner 2 is left and
        // top. Each corner is projected on its own, so a rotated area gets the upright rectangle
        // that encloses it.
        const Vector2 local =
            area.offset + Vector2{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y};
        const Vector3 s = camera.WorldToScreenPoint(t.TransformPoint(Vector3(local)));
        xMin = std::min(xMin, s.x), yMin = std::min(yMin, s.y);
        xMax = std::max(xMax, s.x), yMax = std::max(yMax, s.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

/// A control drawn with nothing visible (a hidden tap zone) is left out: the ring would circle nothing.
bool Visible(GameObject& object) {
    bool seen = false;
    object.ForEachInTree([&seen](GameObject& o) {
        // The walk goes on after a find; this test only makes the remaining visits cheap.
        if (seen || !o.ActiveInHierarchy()) return;
        for (const auto& c : o.Components()) {
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->Enabled() && g->EffectiveColor().a > 0.02f) seen = true;
        }
    });
    return seen;
}

void WidgetTargets(std::vector<FocusTarget>& out, const Rect& screen) {
    const EventSystem* events = EventSystem::Current();
    // Without an event system there is nothing to answer the raycast below, so no widget can
    // qualify.
    if (!events) return;
    for (Selectable* s : SceneManager::FindObjectsOfType<Selectable>()) {
        if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
        const auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->ScreenRect();
        // The centre must be on the screen, though the edges may hang over it.
        if (r.width <= 0 || r.height <= 0 || !screen.Contains(r.Center())) continue;
        // Only what a click at its centre would reach: a popup's shade hides the view beneath it.
        const Graphic* hit = events->Raycast(r.Center());
        if (!hit || !Under(hit->GetGameObject(), s->GetGameObject()) || !Visible(s->GetGameObject()))
            continue;
        out.push_back({Handle<GameObject>(&s->GetGameObject()), r, false});
    }
}

void WorldTargets(std::vector<FocusTarget>& out, const Rect& screen) {
    const Camera* camera = Camera::Main();
    const InputModule* input = InputModule::Current();
    if (!camera || !input) return;
    const EventSystem* events = EventSystem::Current();
    for (HitArea* area : HitArea::Enabled()) {
        GameObject& object = area->GetGameObject();
        if (!object.ActiveInHierarchy() || !ListensToTouches(object)) continue;
        const Rect r = ScreenRectOf(*area, *camera);
        const Vector2 centre = r.Center();
        // Any widget that would take a pointer at this point hides the world object behind it.
        // With no event system this check is skipped.
        if (!screen.Contains(centre) || (events && events->Raycast(centre))) continue;
        PointerHit hit;
        // The pick must return this very object, so of two areas overlapping at this centre only
        // the one picked is kept.
        if (!input->Pick(centre, hit) || hit.object != &object) continue;
        out.push_back({Handle<GameObject>(&object), r, true});
    }
}
}  // namespace

void FocusNavigator::SetRightToLeftHook(std::function<bool()> hook) {
    RightToLeftHook() = std::move(hook);
}

std::vector<FocusTarget> FocusNavigator::Targets() const {
    // Layout has to run before the gatherers, since they read screen rectangles and raycast
    // against the widgets' current places.
    Canvas::LayoutAll();
    const Rect screen(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    std::vector<FocusTarget> found;
    WidgetTargets(found, screen);
    WorldTargets(found, screen);
    std::vector<Rect> rects;
    rects.reserve(found.size());
    for (const FocusTarget& t : found)
        rects.push_back(t.rect);
    // The first call only checks that a hook is set; without one, reading runs left to right.
    // Asking on each build lets a change of language take effect at once.
    const bool rightToLeft = RightToLeftHook() && RightToLeftHook()();
    std::vector<FocusTarget> ordered;
    ordered.reserve(found.size());
    // The order holds indices into `rects`, which are valid for `found` because the two were
    // filled in step.
    for (size_t i : FocusOrder::Reading(rects, rightToLeft))
        ordered.push_back(found[i]);
    return ordered;
}

namespace {
/// A frame of `width` pixels around `r`, as four quads.
void AppendFrame(std::vector<UiQuad>& out, const Rect& r, float width, const Color& color) {
    const Rect uv(0, 0, 1, 1);
    // The bars below and above run past both sides to fill the corners, and the side bars span
    // only the height, so no quads overlap. Around a 100 by 40 rectangle with width 3 they are 106
    // by 3 and 3 by 40.
    AppendQuad(out, Rect(r.x - width, r.y - width, r.width + 2 * width, width), uv, color, "");
    AppendQuad(out, Rect(r.x - width, r.YMax(), r.width + 2 * width, width), uv, color, "");
    AppendQuad(out, Rect(r.x - width, r.y, width, r.height), uv, color, "");
    AppendQuad(out, Rect(r.XMax(), r.y, width, r.height), uv, color, "");
}

void AppendRingAround(std::vector<UiQuad>& out, const Rect& r, const Color& ring, const Color& outline) {
    // At 1080 pixels high a line is 3.375 pixels; at 720 it would be 2.25, so the minimum of 3
    // applies.
    const float line = std::max(3.0f, static_cast<float>(Screen::Height()) / 320);
    // AppendFrame draws outside the rectangle it is given, so growing it first leaves a gap one
    // line wide around the target. With lines of 3 the three frames cover 3 to 6, 6 to 9 and 9 to
    // 12 pixels out.
    const Rect inner(r.x - line, r.y - line, r.width + 2 * line, r.height + 2 * line);
    AppendFrame(out, inner, line, outline);
    const Rect middle(inner.x - line, inner.y - line, inner.width + 2 * line, inner.height + 2 * line);
    AppendFrame(out, middle, line, ring);
    const Rect outer(middle.x - line, middle.y - line, middle.width + 2 * line, middle.height + 2 * line);
    AppendFrame(out, outer, line, outline);
}
}  // namespace

void FocusNavigator::AppendRing(std::vector<UiQuad>& out) const {
    if (!ringVisible) return;
    // An object can be deactivated after the input phase, before OnInput has dropped it, so it is
    // checked again here.
    if (GameObject* f = focused.Get(); f && f->ActiveInHierarchy()) {
        Rect r;
        if (!focusedWorld) {
            const auto* rt = f->GetComponent<RectTransform>();
            if (!rt) return;
            r = rt->ScreenRect();
        } else if (const auto* area = f->GetComponent<HitArea>(); area && Camera::Main()) {
            r = ScreenRectOf(*area, *Camera::Main());
        }
        AppendRingAround(out, r, ringColor, ringOutline);
    }
    if (cursorActive || pressHeld) {
        // At 1080 pixels high the dot is 13.5 pixels across, and it never gets smaller than 12.
        const float size = std::max(12.0f, static_cast<float>(Screen::Height()) / 80);
        const Rect dot(cursor.x - size / 2, cursor.y - size / 2, size, size);
        AppendRingAround(out, dot, ringColor, ringOutline);
        // Pressed, the ring fills in: the pen is down.
        if (pressHeld) AppendQuad(out, dot, Rect(0, 0, 1, 1), ringColor, "");
        // The dark point marks the exact cursor position and is added last, so that it lies over
        // the fill of a held press.
        AppendQuad(out, Rect(cursor.x - 2, cursor.y - 2, 4, 4), Rect(0, 0, 1, 1), ringOutline, "");
    }
}

}  // namespace engine
