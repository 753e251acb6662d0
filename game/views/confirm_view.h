// ConfirmView: the yes-or-no popup the back key opens (leave the level, quit the game).
#pragma once

#include <functional>
#include <optional>

#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// On OVERLAY. Ask fills the title, message, picture and the yes button's caption for one question;
/// the yes button closes the popup and then runs the answer, the no and close buttons only close it.
/// Main thread only.
class ConfirmView : public UIView {
public:
    static constexpr const char* VIEW_PATH = "UI/Views/Confirm";
    enum class Question { LEAVE_LEVEL, QUIT_GAME };

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Method("OnYesPressed", &ConfirmView::OnYesPressed);
    }

    /// The question the next opened ConfirmView asks: it takes it when it loads, so the popup shows its
    /// own texts from its first frame.
    static void AskNext(Question question, std::function<void()> onYes);
    void Ask(Question question, std::function<void()> onYes);
    void OnLoaded() override;
    void OnYesPressed();
    Question Asked() const { return question; }

private:
    struct Pending {
        Question question;
        std::function<void()> onYes;
    };
    static inline std::optional<Pending> next;
    Question question = Question::QUIT_GAME;
    std::function<void()> answer;
    bool answered = false;
};

}  // namespace OstrilonGame
