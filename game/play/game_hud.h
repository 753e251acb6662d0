// GameHud: what the play controller asks of the in-level HUD view.
#pragma once

namespace Base {
class Level;
}

namespace OstrilonGame {

class Game;

/// Implemented by the HUD view. The HUD calls Game::NotifyEndResult when its result animation ends.
class GameHud {
public:
    virtual ~GameHud() = default;
    virtual void SetGame(Game* game) = 0;
    virtual void ShowButtons(bool show) = 0;
    virtual void ShowResultIcon(bool isWin) = 0;
    virtual void TriggerHintTutorial() = 0;
    virtual bool IsFreeHint() const = 0;
    virtual void SetFreeHint(bool value) = 0;
    virtual void CheckFreeHint() = 0;
    virtual void ClearProgress() = 0;
    virtual void SetupLevel(Base::Level* level) = 0;
    virtual void ShowSkipButton() = 0;
};

}  // namespace OstrilonGame
