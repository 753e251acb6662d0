// Game: state changes, results, pausing, hints and rewarded-video bookkeeping.
#include "game/play/game.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/core/game_system.h"
#include "game/levels/level.h"
#include "game/model/home_location.h"
#include "game/model/offline_data.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

const char* Game::StateName(State s) {
    switch (s) {
        case State::IDLE:
            return "IDLE";
        case State::LOADING:
            return "LOADING";
        case State::RUN:
            return "RUN";
        case State::RESULT:
            return "RESULT";
        case State::SHOP:
            return "SHOP";
    }
    return "UNKNOWN";
}

void Game::Awake() {
    instance = this;
}

void Game::OnDestroy() {
    UnregisterRewardedAds();
    if (instance == this) instance = nullptr;
}

Base::Level* Game::CurrentLevel() const {
    return level.Get();
}

bool Game::HasLevelList() const {
    return Corvane::GameApplication::Exists() && Corvane::GameApplication::Instance().HasLevelList();
}

bool Game::HasTutorial() const {
    return level && level->HasTutorial();
}

GameHud* Game::Hud() const {
    return dynamic_cast<GameHud*>(hudView.Get());
}

void Game::Update() {
    if (state != State::RUN || !level) return;
    deltaTime = engine::Time::DeltaTime();
    level->UpdateLevel(deltaTime);
}

void Game::FixedUpdate() {
    if (state == State::RUN && level) level->FixedUpdateLevel(engine::Time::FixedDeltaTime());
}

void Game::LateUpdate() {
    if (state == State::RUN && level) level->LateUpdateLevel(engine::Time::DeltaTime());
}

void Game::SetWin() {
    if (state != State::RUN) return;
    hasWon = true;
    SetState(State::RESULT);
    if (GameSystem::AuthorLevel().empty() && !OfflineData::GetBool(GameSystem::OLD_PLAYER, false))
        OfflineData::SetBool(GameSystem::OLD_PLAYER, true);
}

void Game::SetLose() {
    if (state != State::RUN) return;
    hasWon = false;
    SetState(State::RESULT);
}

void Game::SetState(State s) {
    if (s == state) return;
    state = s;
    if (s != State::RESULT) return;
    if (hasWon) {
        SoundSystem::Play(SoundIDs::WIN);
        GameSystem::Instance().CompletedLevel();
    } else {
        SoundSystem::Play(SoundIDs::LOSE);
    }
    if (GameHud* hud = Hud()) {
        hud->ShowButtons(false);
        hud->ShowResultIcon(hasWon);
    } else {
        NotifyEndResult();
    }
}

void Game::NotifyEndResult() {
    if (state != State::RESULT) return;
    // An author's run replays the level after either result, so nothing is paid or recorded.
    if (!hasWon || !HasLevelList() || !GameSystem::AuthorLevel().empty()) {
        ResetLevel(true);
        return;
    }
    // The review prompt replaces going home only when no level is held, which ordinary play never meets.
    if (!level && GameSystem::Instance().ShouldShowReview()) {
        if (auto* ui = UIManager::Instance()) ui->PushView(RATE_VIEW, UILayer::FOREGROUND, [](UIView*) {});
        return;
    }
    HomeEntry::location = HomeLocation::RESULT;
    GoHome(true);
}

void Game::ResetLevel(bool force) {
    if (!force && state != State::RUN) return;
    if (HasLevelList()) {
        LoadLevel(true);
    } else if (level) {
        // Without a level list the level's own scene is replayed, even over a running load.
        loadLevelTask = StartTask(LoadLevelTask(level->GetGameObject().GetScene()->Name(), true));
    }
}

void Game::PauseGame() {
    if (pauseCount++ == 0) engine::Time::SetTimeScale(0);
}

void Game::ResumeGame() {
    --pauseCount;
    if (pauseCount <= 0) {
        engine::Time::SetTimeScale(gameSpeed);
        pauseCount = 0;
    }
}

void Game::ShowHUD() {
    if (auto* ui = UIManager::Instance())
        ui->PushView(HUD_VIEW, UILayer::FOREGROUND, [this](UIView* v) { OnHUDLoaded(v); });
    else
        Corvane::Logger::Error("no view manager for the HUD");
}

void Game::OnHUDLoaded(UIView* view) {
    hudView = view;
    if (GameHud* hud = Hud())
        hud->SetGame(this);
    else
        Corvane::Logger::Error(std::string(HUD_VIEW) + " is not a HUD view");
}

void Game::FinishLevel(bool won) {
    if (won)
        SetWin();
    else
        SetLose();
}

void Game::SetHint(Hint hint) {
    switch (hint) {
        case Hint::OFF:
            DeactiveHint();
            break;
        case Hint::ON:
            ActiveHint();
            break;
        case Hint::FREE:
            ActiveFreeHint();
            break;
    }
}

void Game::SetPaused(bool paused) {
    if (paused)
        PauseGame();
    else
        ResumeGame();
}

void Game::ActiveHint() {
    if (GameHud* hud = Hud()) hud->ShowButtons(true);
}

void Game::DeactiveHint() {
    if (GameHud* hud = Hud()) hud->ShowButtons(false);
}

void Game::ActiveFreeHint() {
    GameHud* hud = Hud();
    if (!hud) return;
    hud->TriggerHintTutorial();
    if (!hud->IsFreeHint()) hud->SetFreeHint(true);
    hud->CheckFreeHint();
    hud->ShowButtons(true);
}

void Game::TriggerTutorial() {
    if (level) level->TriggerTutorial();
}

void Game::CheckRewardedAds() {
    auto& services = Corvane::GameApplication::Instance();
    hasRewardedAds = services.IsRewardedVideoReady() || services.isDebugMode;
}

void Game::RegisterRewardedAds() {
    UnregisterRewardedAds();
    rewardedSubscription = Corvane::GameApplication::Instance().RegisterRewardedLoadedCallback(
        [this] { OnRewardedVideoLoadedBase(); });
}

void Game::UnregisterRewardedAds() {
    if (rewardedSubscription && Corvane::GameApplication::Exists())
        Corvane::GameApplication::Instance().UnregisterRewardedLoadedCallback(rewardedSubscription);
    rewardedSubscription = 0;
}

void Game::OnRewardedVideoLoadedBase() {
    hasRewardedAds = true;
    if (GameHud* hud = Hud()) hud->ShowSkipButton();
    RewardedVideoReadyEvent.Invoke();
}

}  // namespace OstrilonGame
