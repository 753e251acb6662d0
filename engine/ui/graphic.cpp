// Graphic basics: effective colour, hit tests and canvas groups.
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

Color Graphic::EffectiveColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::Alpha(GetGameObject());
    return c;
}

bool Graphic::HitTest(Vector2 canvasPoint) const {
    const RectTransform* rt = Rect();
    return rt && rt->CanvasRect().Contains(canvasPoint);
}

void AppendQuad(std::vector<UiQuad>& out, const engine::Rect& area, const engine::Rect& uv,
                const Color& color, const std::string& texture) {
    UiQuad q;
    q.corners[0] = {{area.XMin(), area.YMin()}, {uv.XMin(), uv.YMin()}};
    q.corners[1] = {{area.XMin(), area.YMax()}, {uv.XMin(), uv.YMax()}};
    q.corners[2] = {{area.XMax(), area.YMax()}, {uv.XMax(), uv.YMax()}};
    q.corners[3] = {{area.XMax(), area.YMin()}, {uv.XMax(), uv.YMin()}};
    q.color = color;
    q.texture = texture;
    out.push_back(std::move(q));
}

float CanvasGroup::Alpha(const GameObject& object) {
    float a = 1;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        if (const auto* g = at->GetComponent<CanvasGroup>(); g && g->Enabled()) a *= g->alpha;
    }
    return a;
}

bool CanvasGroup::Interactable(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        if (const auto* g = at->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable)
            return false;
    }
    return true;
}

bool CanvasGroup::BlocksPointer(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        if (const auto* g = at->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksPointer)
            return false;
    }
    return true;
}

}  // namespace engine
