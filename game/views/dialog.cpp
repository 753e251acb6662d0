// Dialog: the bubble's content and its show, hide and bounce.
#include "game/views/dialog.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "game/localisation/localization.h"

namespace OstrilonGame {

void Dialog::Awake() {
    if (!content)
        content = engine::Handle<engine::TextLabel>(GetComponentInChildren<engine::TextLabel>(true));
}

engine::Animator* Dialog::Anim() const {
    return GetComponent<engine::Animator>();
}

void Dialog::RefreshContent() {
    if (_contentID.empty()) {
        Hide();
        return;
    }
    std::string text = Localization::GetTextWithID(_contentID);
    if (text == _contentID || text == "none") return;
    SetContent(std::move(text));
    Show();
}

void Dialog::SetContent(std::string text) {
    if (engine::TextLabel* label = content.Get()) label->text = std::move(text);
}

std::string Dialog::Content() const {
    engine::TextLabel* label = content.Get();
    return label ? label->text : std::string();
}

void Dialog::ShowNonLocalizeText(std::string text) {
    _contentID.clear();
    SetContent(std::move(text));
    Show();
}

void Dialog::Show() {
    if (isShowing) return;
    if (engine::Animator* a = Anim(); a && !a->GetBool("show")) a->SetBool("show", true);
    isShowing = true;
}

void Dialog::Hide() {
    if (!isShowing) return;
    if (engine::Animator* a = Anim()) a->SetBool("show", false);
    isShowing = false;
}

void Dialog::ForceTrigger() {
    if (engine::Animator* a = Anim()) {
        a->ResetTrigger("active");
        a->SetTrigger("active");
    }
}

}  // namespace OstrilonGame
