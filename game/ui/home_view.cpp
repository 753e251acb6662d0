// HomeView: result credit and leaving for the next level.
#include "game/ui/home_view.h"

#include "engine/core/scene_manager.h"
#include "game/core/game.h"
#include "game/core/game_system.h"
#include "game/services/logger.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

void HomeView::OnLoaded() {
    location = HomeEntry::location;
    if (!engine::SceneManager::GetSceneByName(HOME_SCENE)) engine::SceneManager::LoadSceneAsync(HOME_SCENE);
    GameSystem::Instance().CheckModeStatus();
    if (location == HomeLocation::RESULT) CreditResult();
}

void HomeView::CreditResult() {
    GameSystem& system = GameSystem::Instance();
    PlayerData& wallet = system.Player();
    // A first completion marked the IQ for an increase; the result screen applies it with the cash.
    if (wallet.ShouldIncreaseIQ()) wallet.AddIQ(system.IQFactor());
    wallet.AddCash(system.Parameters().LevelCash());
}

void HomeView::PlayNextLevel() {
    if (leaving) return;
    GameSystem& system = GameSystem::Instance();
    if (!system.NextLevel() && !system.SelectNextUnplayedLevel()) {
        Corvane::Logger::Info("every level is complete");
        return;
    }
    leaving = true;
    if (system.Player().TotalHearts() > 0) system.Player().AddHeart(-1);
    if (!levelStartedThisRun) {
        levelStartedThisRun = true;
        LeaveForLevel();
        return;
    }
    engine::Handle<HomeView> self(this);
    system.ShowInterstitial([self] {
        if (HomeView* view = self.Get()) view->LeaveForLevel();
    });
}

void HomeView::LeaveForLevel() {
    if (auto* ui = UIManager::Instance()) ui->PopView(this);
    if (Game* game = Game::Instance()) game->LoadLevel(false);
    if (engine::SceneManager::GetSceneByName(HOME_SCENE)) engine::SceneManager::UnloadSceneAsync(HOME_SCENE);
}

}  // namespace OstrilonGame
