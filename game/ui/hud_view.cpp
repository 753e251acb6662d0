// HUDView: the result stamp and the replay and home buttons.
#include "game/ui/hud_view.h"

#include "game/core/game.h"

namespace OstrilonGame {

void HUDView::ShowResultIcon(bool isWin) {
    resultShown = true;
    lastResultWin = isWin;
    StartTask(PlayResult());
}

engine::Task HUDView::PlayResult() {
    co_await engine::WaitSeconds(resultTime);
    if (game) game->NotifyEndResult();
}

void HUDView::Replay() {
    if (game) game->ResetLevel(false);
}

void HUDView::Home() {
    if (game) game->GoHome(false);
}

}  // namespace OstrilonGame
