// Fades the mode banners that scroll up out of their panel.
#include "game/views/mode_list_edge.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace OstrilonGame {

float ModeListEdge::EdgeAlpha(float bottom, float top, float viewTop) {
    const float fade = (top - bottom) * FADE_SHARE;
    if (fade <= 0) return top > viewTop ? 0.0f : 1.0f;
    return std::clamp(1.0f - (top - viewTop) / fade, 0.0f, 1.0f);
}

void ModeListEdge::LateUpdate() {
    const auto* view = GetGameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* list = content.Get();
    if (!view || !list) return;
    const engine::Rect v = view->CanvasRect();
    engine::Transform& parent = list->GetGameObject().GetTransform();
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject& banner = parent.GetChild(i)->GetGameObject();
        const auto* rect = banner.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect r = rect->CanvasRect();
        const float alpha = EdgeAlpha(r.y, r.y + r.height, v.y + v.height);
        auto* group = banner.GetComponent<engine::CanvasGroup>();
        if (!group) {
            if (alpha >= 1.0f) continue;
            group = banner.AddComponent<engine::CanvasGroup>();
        }
        group->alpha = alpha;
        group->blocksPointer = alpha > 0.5f;
    }
}

}  // namespace OstrilonGame
