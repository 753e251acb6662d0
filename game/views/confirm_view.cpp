// ConfirmView: the texts and picture of each question, and the yes answer.
#include "game/views/confirm_view.h"

#include "engine/core/game_object.h"
#include "game/ui/ui_manager.h"
#include "game/views/localized_text.h"

namespace OstrilonGame {
namespace {

struct QuestionTexts {
    const char* title;
    const char* message;
    const char* yes;
    const char* icon;  // the picture shown; the other question's is hidden
};

QuestionTexts TextsOf(ConfirmView::Question question) {
    if (question == ConfirmView::Question::LEAVE_LEVEL)
        return {"UI_LEAVE_LEVEL_TITLE", "UI_LEAVE_LEVEL_MESSAGE", "UI_LEAVE", "Panel/LeaveIcon"};
    return {"UI_QUIT_TITLE", "UI_QUIT_MESSAGE", "UI_QUIT", "Panel/QuitIcon"};
}

void SetText(engine::GameObject& root, const char* path, const char* id) {
    engine::GameObject* object = root.Find(path);
    if (auto* text = object ? object->GetComponent<LocalizedText>() : nullptr) text->SetTextID(id);
}

}  // namespace

void ConfirmView::AskNext(Question asked, std::function<void()> onYes) {
    next = Pending{asked, std::move(onYes)};
}

void ConfirmView::OnLoaded() {
    if (!next) return;
    Pending pending = std::move(*next);
    next.reset();
    Ask(pending.question, std::move(pending.onYes));
}

void ConfirmView::Ask(Question asked, std::function<void()> onYes) {
    question = asked;
    answer = std::move(onYes);
    answered = false;
    const QuestionTexts texts = TextsOf(asked);
    engine::GameObject& root = GetGameObject();
    SetText(root, "Panel/Ribbon/Title", texts.title);
    SetText(root, "Panel/Message", texts.message);
    SetText(root, "Panel/YesButton/Label", texts.yes);
    for (const char* icon : {"Panel/LeaveIcon", "Panel/QuitIcon"}) {
        if (engine::GameObject* object = root.Find(icon))
            object->SetActive(std::string_view(icon) == texts.icon);
    }
}

void ConfirmView::OnYesPressed() {
    // A second press while the popup closes answers nothing more.
    if (answered) return;
    answered = true;
    std::function<void()> run = std::move(answer);
    answer = nullptr;
    UIManager* manager = UIManager::Instance();
    if (!manager) {
        if (run) run();
        return;
    }
    manager->PopView(layer, [run = std::move(run)] {
        if (run) run();
    });
}

}  // namespace OstrilonGame
