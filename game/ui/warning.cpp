// Warning: the toast's text and its animation trigger.
#include "game/ui/warning.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace OstrilonGame {

void Warning::Awake() {
    instance = this;
    if (!label) label = engine::Handle<engine::Text>(GetComponentInChildren<engine::Text>(true));
}

void Warning::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Warning::TriggerText(std::string text) {
    lastText = text;
    if (engine::Text* t = label.Get()) t->SetText(std::move(text));
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->ResetTrigger("active");
        animator->SetTrigger("active");
        return;
    }
    showing.Cancel();
    showing = StartTask(ShowFor(showSeconds));
}

engine::Task Warning::ShowFor(float seconds) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (group) group->alpha = 1;
    co_await engine::WaitRealSeconds(seconds);
    if (group) group->alpha = 0;
}

}  // namespace OstrilonGame
