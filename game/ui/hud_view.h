// HUDView: the in-level HUD as far as the play flow needs it: buttons shown or hidden, the result stamp.
#pragma once

#include "engine/core/task.h"
#include "game/core/game_hud.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// A logical view on FOREGROUND. The result stamp "animates" for `resultTime` seconds, then the HUD tells
/// the game (NotifyEndResult). Hint and skip buttons are flags until the HUD is dressed. Main thread only.
class HUDView : public UIView, public GameHud {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("resultTime", &HUDView::resultTime);
        b.Method("Replay", &HUDView::Replay).Method("Home", &HUDView::Home);
    }

    void SetGame(Game* owner) override { game = owner; }
    void ShowButtons(bool show) override { buttonsShown = show; }
    void ShowResultIcon(bool isWin) override;
    void TriggerHintTutorial() override { ++hintTutorials; }
    bool IsFreeHint() const override { return isFreeHint; }
    void SetFreeHint(bool value) override { isFreeHint = value; }
    void CheckFreeHint() override {}
    void ClearProgress() override { resultShown = false; }
    void SetupLevel(Base::Level* level) override { (void)level; }
    void ShowSkipButton() override { skipShown = true; }
    /// The replay and home buttons.
    void Replay();
    void Home();

    float resultTime = 1.0f;
    bool buttonsShown = false;
    bool skipShown = false;
    bool isFreeHint = false;
    bool resultShown = false;
    bool lastResultWin = false;
    int hintTutorials = 0;

private:
    engine::Task PlayResult();
    Game* game = nullptr;
};

}  // namespace OstrilonGame
