// HomeView: result credit and leaving for the next level.
#include "game/ui/home_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game.h"
#include "game/core/game_system.h"
#include "game/economy/daily_view.h"
#include "game/localisation/localization.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

// The result is credited before the labels are refreshed, so the first text shown already includes
// the new IQ.
void HomeView::OnLoaded() {
    location = HomeEntry::location;
    GameSystem::Instance().CheckModeStatus();
    if (location == HomeLocation::RESULT) CreditResult();
    RefreshLabels();
}

// The transition flag is raised before the task starts, which keeps Update from offering the daily
// reward until Open has the scene loaded.
void HomeView::PlayShowAnimation() {
    isActive = true;
    isInMenuTransision = true;
    StartTask(Open());
}

engine::Task HomeView::Open() {
    Corvane::Logger::Important("Load Home Scene");
    // A home scene that is already loaded is reused; otherwise the coroutine waits here until
    // loading ends.
    if (!engine::SceneManager::GetSceneByName(HOME_SCENE)) {
        auto load = engine::SceneManager::LoadSceneAsync(HOME_SCENE);
        co_await load;
    }
    // Lowered before the fade-in, so from here on the readiness checks in CheckDailyStatus decide
    // when the daily view may open.
    isInMenuTransision = false;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->NeedFadeIn()) co_await ui->FadeIn();
    if (location == HomeLocation::RESULT) {
        // The won level is celebrated: confetti over the screen, cheers and a thumbs-up.
        if (ui) ui->TriggerConfetti();
        if (SoundSystem* sound = SoundSystem::Instance()) {
            sound->PlaySFX(SoundIDs::CHEER);
            sound->PlaySFX(SoundIDs::THUMBS);
        }
    }
}

// Labels are polled each frame rather than pushed by events, so a change of wallet, mode or
// language shows up without a subscription.
void HomeView::Update() {
    RefreshLabels();
    if (!isInMenuTransision && !leaving) CheckDailyStatus();
}

// After this, the next PlayNextLevel leaves without an interstitial, as for the first level of a
// run.
void HomeView::ResetRun() {
    levelStartedThisRun = false;
    DailyReward::ResetRun();
}

// Returns true only when it has pushed the daily view. Update calls it each frame, so an unmet
// condition just means another try on the next one.
bool HomeView::CheckDailyStatus() {
    UIManager* ui = UIManager::Instance();
    Game* game = Game::Instance();
    GameSystem& system = GameSystem::Instance();
    if (!ui || !game || !system.IsLoaded() || !ui->IsReady() || !ui->IsLayerEmpty(UILayer::OVERLAY))
        return false;
    game->CheckRewardedAds();
    if (!game->HasRewardedAds()) return false;
    // Asked last, once the screen is free and a rewarded ad is at hand.
    if (!DailyReward::CheckDailyStatus()) return false;
    // The callback holds a handle instead of `this`, since the home view may be gone by the time
    // the daily view is ready.
    engine::Handle<HomeView> self(this);
    ui->PushView(DailyView::VIEW_PATH, UILayer::OVERLAY, [self](UIView* view) {
        auto* daily = dynamic_cast<DailyView*>(view);
        HomeView* home = self.Get();
        if (!daily || !home) return;
        daily->hintHUDPoint = home->GetGameObject().Find("GeneralView/HintHUD");
        daily->cashHUDPoint = home->GetGameObject().Find("GeneralView/CashHUD");
    });
    return true;
}

namespace {
// A missing object or text component is skipped. Text is set only when it differs, which matters
// because this runs for several labels each frame.
void SetLabel(engine::GameObject& root, const char* path, const std::string& value) {
    engine::GameObject* o = root.Find(path);
    auto* label = o ? o->GetComponent<engine::Text>() : nullptr;
    if (label && label->text != value) label->SetText(value);
}
}  // namespace

void HomeView::RefreshLabels() {
    GameSystem& system = GameSystem::Instance();
    PlayerData& wallet = system.Player();
    engine::GameObject& root = GetGameObject();
    SetLabel(root, "BrainPoint/IQText", "IQ " + std::to_string(wallet.IQPoints()));
    const ModeData* mode = system.GetCurrentMode();
    int done = 0, total = 0;
    std::string title, level;
    if (mode) {
        done = system.GetCompletedLevelsInMode(mode->ID);
        total = mode->MaxLevels;
        title = Localization::GetTextWithID(mode->name);
        // The level the play button leads to: the next unsolved one of the mode.
        // "UI_LEVEL" holds "{0}" where the number goes, so each language places it where it reads well.
        level = Localization::GetTextWithID("UI_LEVEL");
        // The 3 is the length of "{0}". With 4 of 10 levels done, "Level {0}" becomes "Level 5";
        // with 10 of 10 the minimum holds it at 10. A translation without the placeholder is shown
        // as it is.
        if (size_t slot = level.find("{0}"); slot != std::string::npos)
            level.replace(slot, 3, std::to_string(std::min(done + 1, total)));
    } else {
        // Every level is solved: the banner sums up all modes.
        for (int i = 0; i < system.ModesCount(); ++i) {
            // `level` stays empty in this branch, so the play button shows no number.
            done += system.GetCompletedLevelsInMode(i);
            total += system.GetMode(i)->MaxLevels;
        }
        title = Localization::GetTextWithID("UI_ALL_SOLVED");
    }
    SetLabel(root, "PlayButton/LevelNumber", level);
    SetLabel(root, "ModeView/ModeName", title);
    SetLabel(root, "ModeView/Progression", std::to_string(done) + "/" + std::to_string(total));
    if (engine::GameObject* bar = root.Find("ModeView/ProgressBar")) {
        // The casts keep the fraction: 4 of 10 fills 0.4, where integer division would give 0. A
        // total of zero gives an empty bar instead of dividing by it.
        if (auto* fill = bar->GetComponent<engine::UiImage>())
            fill->fillAmount = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0;
    }
}

void HomeView::OpenSettings() {
    if (auto* ui = UIManager::Instance()) ui->PushView("UI/Views/Setting", UILayer::OVERLAY);
}

// Cash is added on every call, so this must run once per result; OnLoaded calls it only for the
// RESULT location.
void HomeView::CreditResult() {
    GameSystem& system = GameSystem::Instance();
    PlayerData& wallet = system.Player();
    // A first completion marked the IQ for an increase; the result screen applies it with the cash.
    if (wallet.ShouldIncreaseIQ()) wallet.AddIQ(system.IQFactor());
    wallet.AddCash(system.Parameters().LevelCash());
}

void HomeView::PlayNextLevel() {
    // Ignores further presses while an interstitial is up, which would otherwise cost another
    // heart.
    if (leaving) return;
    GameSystem& system = GameSystem::Instance();
    // The second search runs only when NextLevel finds nothing. Both come before the heart is
    // taken, so a player with no level left pays nothing.
    if (!system.NextLevel() && !system.SelectNextUnplayedLevel()) {
        Corvane::Logger::Info("every level is complete");
        return;
    }
    // A curated level costs a heart (nothing in debug mode); with none left the refill offer opens.
    if (!Corvane::GameApplication::Instance().isDebugMode) {
        // Returns with `leaving` still false, so the button works again once hearts are refilled.
        if (system.Player().TotalHearts() <= 0) {
            if (auto* ui = UIManager::Instance()) ui->PushView("UI/Views/OutOfHearts", UILayer::OVERLAY);
            return;
        }
        system.Player().AddHeart(-1);
    }
    // Set only after the last early return. It also stops Update from opening the daily view
    // during departure.
    leaving = true;
    // The first level of a run starts at once; later ones wait for the interstitial's callback.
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

// Takes this view off the UI, starts the level and then unloads the home scene if it is loaded.
// Both ways out of PlayNextLevel end here.
void HomeView::LeaveForLevel() {
    if (auto* ui = UIManager::Instance()) ui->PopView(this);
    if (Game* game = Game::Instance()) game->LoadLevel(false);
    if (engine::SceneManager::GetSceneByName(HOME_SCENE)) engine::SceneManager::UnloadSceneAsync(HOME_SCENE);
}

}  // namespace OstrilonGame
