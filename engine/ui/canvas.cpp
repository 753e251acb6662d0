// Canvas scaling, the registry of canvases and the layout pass.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_source.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Holds plain pointers without owning them, in the order the canvases were enabled. The
// function-local static is built on first use, whichever canvas registers first.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Children are fitted before their parent, because a parent's preferred size can depend on sizes
// its children have just been given. An inactive object ends the walk for its whole subtree.
void FitSizes(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        FitSizes(*object.Child(i));
    std::vector<ContentSizeFitter*> fitters;
    object.GetComponents(fitters);
    for (ContentSizeFitter* f : fitters) {
        if (f->Enabled()) f->Fit();
    }
}

// Works from parent to child, since each rect is computed from the one above it. The object passed
// in is not placed itself, only its descendants.
void Place(GameObject& object, const Rect& parentRect, Vector2 origin, Vector2 scale, float screenScale) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = *object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        RectTransform* rt = child.GetComponent<RectTransform>();
        if (!rt) {
            // An object without a rect transform passes its parent's frame on unchanged, so
            // widgets below it are placed against the nearest ancestor that has one.
            Place(child, parentRect, origin, scale, screenScale);
            continue;
        }
        rt->Compute(parentRect, origin, scale, screenScale);
        // The group runs once its own rect is known and before its children are computed, so what
        // it sets on them is picked up in the same pass.
        if (LayoutGroup* group = child.GetComponent<LayoutGroup>(); group && group->Enabled())
            group->Arrange();
        Place(child, rt->LayoutRect(), rt->ChildOrigin(), rt->CanvasScale(), screenScale);
    }
}

// An object's own graphics come before those of its children, which makes children draw over their
// parent and later siblings over earlier ones. A disabled graphic drops out alone; an inactive
// object takes its subtree with it.
void CollectGraphics(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    std::vector<Graphic*> own;
    object.GetComponents(own);
    for (Graphic* g : own) {
        if (g->Enabled()) out.push_back(g);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectGraphics(*object.Child(i), out);
}
}  // namespace

// The first enabled layout source in component order decides. Without one, the size delta stands
// in, and `availableWidth` has no effect.
Vector2 PreferredSizeOf(const GameObject& object, float availableWidth) {
    for (const auto& c : object.Components()) {
        if (const auto* source = dynamic_cast<const LayoutSource*>(c.get()); source && c->Enabled())
            return source->PreferredSize(availableWidth);
    }
    const RectTransform* rt = object.GetComponent<RectTransform>();
    return rt ? rt->sizeDelta : Vector2::Zero();
}

float Canvas::ScaleFactor() const {
    // A reference dimension of 0 or less counts as a ratio of 1. With the default 1080x1920
    // reference on a 2160x1920 screen, the ratios are 2 and 1: match 0 gives 2, match 1 gives 1,
    // and match 0.5 gives about 1.41.
    const float w = referenceResolution.x > 0 ? Screen::Width() / referenceResolution.x : 1;
    const float h = referenceResolution.y > 0 ? Screen::Height() / referenceResolution.y : 1;
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
    return std::exp2(std::log2(w) * (1 - t) + std::log2(h) * t);
}

Vector2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {Screen::Width() / s, Screen::Height() / s};
}

void Canvas::Layout() {
    GameObject& root = GetGameObject();
    // Fitting has to come first because placement reads the size deltas it writes. On the root
    // itself, a fitted size is overwritten below by the canvas size.
    FitSizes(root);
    const Vector2 size = Size();
    const Rect canvasRect(0, 0, size.x, size.y);
    if (RectTransform* own = root.GetComponent<RectTransform>()) {
        // The canvas's own rect transform always covers the screen.
        own->anchorMin = {0, 0};
        // With both anchors at the same point nothing stretches, so the size delta alone is the
        // full size.
        own->anchorMax = {0, 0};
        own->pivot = {0, 0};
        own->anchoredPosition = {0, 0};
        own->sizeDelta = size;
        own->Compute(canvasRect, {0, 0}, {1, 1}, ScaleFactor());
    }
    // Place starts at the root's children, so the root's own group has to be arranged here.
    if (LayoutGroup* group = root.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange();
    Place(root, canvasRect, {0, 0}, {1, 1}, ScaleFactor());
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    CollectGraphics(GetGameObject(), out);
    return out;
}

// Sorts a copy, so the registry keeps its enabling order, which the stable sort uses to settle
// ties. Disabling and re-enabling a canvas moves it behind its equals.
std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> sorted = Registry();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return sorted;
}

void Canvas::LayoutAll() {
    for (Canvas* c : All())
        c->Layout();
}

void Canvas::OnEnable() {
    // The check keeps a canvas from being listed twice, which would lay it out twice in LayoutAll.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

Canvas::~Canvas() {
    // Covers a canvas destroyed while still registered; erasing one that is already gone does
    // nothing.
    std::erase(Registry(), this);
}

}  // namespace engine

#include "engine/ui/content_size_fitter.h"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // A fixed width is the room a wrapping child is offered when only the height is fitted.
    const float width = horizontalFit == FitMode::PREFERRED ? -1 : rt->Size().x;
    // Both axes come from one query, so a fitted height belongs to the same width that was
    // offered. An unconstrained axis keeps its size delta.
    const Vector2 preferred = PreferredSizeOf(GetGameObject(), width);
    if (horizontalFit == FitMode::PREFERRED) rt->sizeDelta.x = preferred.x;
    if (verticalFit == FitMode::PREFERRED) rt->sizeDelta.y = preferred.y;
}

}  // namespace engine
