// HUDView: the level's goal line, the "Try again!" of a loss, and the hint and skip buttons' place.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/play/hud_view.h"

namespace OstrilonGame {

namespace {
void ShowObject(engine::GameObject* o, bool value) {
    if (o && o->ActiveSelf() != value) o->SetActive(value);
}
}  // namespace

void HUDView::ShowGoal(const std::string& text) {
    engine::Text* label = goalText.Get();
    if (label) label->SetText(text);
    SetGoalAlpha(1);
    goalTicker = text.empty() ? 0 : GOAL_SECONDS + GOAL_FADE;
    ShowObject(goalLine.Get(), !text.empty() && label);
}

void HUDView::UpdateGoal(float dt) {
    if (goalTicker <= 0) return;
    // The first press (the player starts drawing) sends the line away at once.
    engine::Touch first;
    if (goalTicker > GOAL_FADE && engine::Input::FindTouch(0, first) &&
        first.phase == engine::TouchPhase::BEGAN)
        goalTicker = GOAL_FADE;
    goalTicker -= dt;
    engine::Text* label = goalText.Get();
    if (goalTicker <= 0 || !label) {
        ShowGoal({});
        return;
    }
    // The line fades out over its last moment; its pill goes with it.
    SetGoalAlpha(std::min(goalTicker / GOAL_FADE, 1.0f));
}

void HUDView::SetGoalAlpha(float alpha) {
    if (engine::Text* label = goalText.Get()) label->color.a = alpha;
    if (engine::GameObject* line = goalLine.Get()) {
        if (auto* pill = line->GetComponent<engine::UiImage>()) pill->color.a = alpha;
    }
}

std::string HUDView::GoalLine() const {
    const engine::GameObject* line = goalLine.Get();
    const engine::Text* label = goalText.Get();
    return line && label && line->ActiveSelf() ? label->text : std::string();
}

bool HUDView::IsTryAgainShown() const {
    const engine::GameObject* o = tryAgain.Get();
    return o && o->ActiveSelf();
}

void HUDView::PlaceButtons(bool atTop) {
    engine::GameObject* row = BottomButtons.Get();
    if (!row || atTop == buttonsAtTop) return;
    std::vector<engine::RectTransform*> rects{row->GetComponent<engine::RectTransform>()};
    const engine::Transform& t = row->GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        rects.push_back(t.GetChild(i)->GetGameObject().GetComponent<engine::RectTransform>());
    if (bottomPlacement.empty()) {
        for (const engine::RectTransform* r : rects)
            bottomPlacement.push_back(r ? Placement{r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition}
                                        : Placement{});
    }
    buttonsAtTop = atTop;
    for (size_t i = 0; i < rects.size() && i < bottomPlacement.size(); ++i) {
        engine::RectTransform* r = rects[i];
        if (!r) continue;
        const Placement& p = bottomPlacement[i];
        r->anchorMin = p.anchorMin;
        r->anchorMax = p.anchorMax;
        r->pivot = p.pivot;
        r->anchoredPosition = p.anchoredPosition;
        // The row is scaled as a whole: the hint button's own animation drives its scale.
        if (i == 0)
            r->GetTransform().SetLocalScale(engine::Vector3::One() * (atTop ? TOP_BUTTON_SCALE : 1.0f));
        if (!atTop) continue;
        if (i == 0) {
            // The row hangs from the top so that its buttons sit level with the home button.
            r->anchorMin = {0, 1};
            r->anchorMax = {1, 1};
            r->pivot = {0.5f, 1};
            r->anchoredPosition = {0, TOP_ROW_Y};
        } else {
            const float x = TOP_BUTTON_X / TOP_BUTTON_SCALE;
            r->anchoredPosition.x = p.anchoredPosition.x < 0 ? -x : x;
        }
    }
}

}  // namespace OstrilonGame
