// GameBoot: the start-up order.
#include "game/play/game_boot.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/core/game_system.h"
#include "game/core/new_version_checker.h"
#include "game/localisation/localization.h"
#include "game/play/game.h"
#include "game/services/channel_events.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/mediation_manager.h"
#include "game/services/messaging_manager.h"
#include "game/social/fb_manager.h"
#include "game/social/messenger.h"
#include "game/sound/sound_system.h"
#include "game/ui/text_size.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

void GameBoot::Start() {
    StartTask(Boot());
}

// One sequence, in the order start-up needs: each step relies on the ones before it.
engine::Task GameBoot::Boot() {
    if (auto* running = engine::Engine::Current()) running->SetTargetFrameRate(60);
    auto& services = Corvane::GameApplication::Instance();
    Corvane::Logger::Info("=========CORVANE SDK Version: " + Corvane::GameApplication::GetVersion());
    GameSystem& system = GameSystem::Instance();
    system.SubscribeGameConfig();
    if (!system.Init()) Corvane::Logger::Error("game data failed to load; start-up continues without it");
    auto gameScene = engine::SceneManager::LoadSceneAsync("game");
    co_await gameScene;
    if (!gameScene->Succeeded()) {
        Corvane::Logger::Error("the scene \"game\" failed to load: " + gameScene->Error());
        co_return;
    }
    if (auto* localization = Localization::Instance()) localization->Initialize();
    system.InitLanguage();
    TextSize::Load();
    co_await engine::WaitUntil([] { return UIManager::Instance() != nullptr; });
    UIManager* ui = UIManager::Instance();
    double splashStart = engine::Time::RealtimeSinceStartupD();
    ui->PushView(SPLASH_VIEW, UILayer::LOGO_LAYER);
    co_await ui->WaitForReady();
    co_await engine::WaitUntil([&services] { return services.hasLoaded; });
    if (!(system.NeedRequestAuthorizationTracking() && services.GetAuthorizationTrackingStatus() == 0)) {
        services.SetupAds();
        system.DisableATT();
        co_await engine::WaitUntil([] { return Corvane::MediationManager::IsInitialized(); });
    }
    if (auto* checker = NewVersionChecker::Instance()) checker->StartCheckingNewVersion(services.gameInfo);
    co_await engine::WaitUntil(
        [] { return FBManager::Instance() && FBManager::Instance()->IsInitialized(); });
    FBManager* fb = FBManager::Instance();
    fb->CheckDeepLinks();
    if (fb->IsLoggedIn()) {
        if (fb->HasEmailRequested() && fb->HasFriendsPermission()) {
            fb->CheckStatus();
            auto answered = std::make_shared<bool>(false);
            if (auto* messenger = Messenger::Instance())
                messenger->FetchChallengesData(fb->GetUserID(), [answered](bool) { *answered = true; });
            if (auto* online = OnlineData::Instance()) online->FetchSavedData();
            engine::WaitUntil fetched(
                [answered] { return *answered; });  // named: see the note in the services
            co_await fetched;
        } else {
            fb->Logout();
        }
    }
    Corvane::MessagingManager::SetMessageNotifyEvent(&Corvane::StringEvent::Get(notifEvent));
    Game* game = engine::SceneManager::FindObjectOfType<Game>();
    if (game)
        co_await game->StartUp();
    else
        Corvane::Logger::Error("the scene \"game\" holds no Game");
    double shown = engine::Time::RealtimeSinceStartupD() - splashStart;
    if (shown < SPLASH_MINIMUM) co_await engine::WaitRealSeconds(SPLASH_MINIMUM - shown);
    ui->PopView(UILayer::LOGO_LAYER);
    co_await ui->WaitForReady();
    if (game) {
        game->CheckRewardedAds();
        game->RegisterRewardedAds();
    }
    SoundSystem::Play(SoundIDs::BGM, SoundType::MUSIC);
    system.FinishLoad();
    co_await engine::SceneManager::UnloadSceneAsync("boot");
}

}  // namespace OstrilonGame
