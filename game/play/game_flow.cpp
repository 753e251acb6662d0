// Game's timed flows: start-up, level load and unload, scene unload and going home.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/levels/level.h"
#include "game/model/home_location.h"
#include "game/play/game.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

namespace {
constexpr const char* DRAW_CUSTOM = "DrawCustom";

engine::Task WaitForUI() {
    if (auto* ui = UIManager::Instance()) co_await ui->WaitForReady();
}

// Only the level's own scene counts: a level object of some other loaded scene is not this level.
Base::Level* FindLevel(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->RootObjects()) {
        if (auto* found = root->GetComponentInChildren<Base::Level>(true)) return found;
    }
    return nullptr;
}
}  // namespace

engine::Task Game::StartUp() {
    ShowHUD();
    bool picked = false;
    if (!GameSystem::AuthorLevel().empty()) {
        picked = GameSystem::Instance().SelectLevelByName(GameSystem::AuthorLevel());
        if (!picked)
            Corvane::Logger::Error("--level: no curated level is called \"" + GameSystem::AuthorLevel() +
                                   "\"");
    } else {
        picked = GameSystem::Instance().SelectNextUnplayedLevel();
    }
    co_await WaitForUI();
    if (picked) {
        co_await engine::WaitUntil([this] { return hudView.Get() != nullptr; });
        LoadLevel(false);
        co_await WaitForUI();
        co_await WaitForUI();
        co_await engine::NextFrame();
    } else {
        HomeEntry::location = HomeLocation::START;
        GoHome(true);
        co_await WaitForUI();
        co_await engine::NextFrame();
    }
}

void Game::LoadLevel(bool isRefresh) {
    if (!loadLevelTask.IsDone()) return;
    const LevelLoader* store = LevelLoader::Instance();
    std::string name = store && store->HasActivedLevel()
                           ? std::string(DRAW_CUSTOM)
                           : Corvane::GameApplication::Instance().GetLevelName();
    loadLevelTask = StartTask(LoadLevelTask(std::move(name), isRefresh));
}

engine::Task Game::EndRunningLevel(bool isRefresh) {
    Base::Level* old = level.Get();
    level = nullptr;
    if (old) {
        old->EndLevel(isRefresh);
        UninitLevel(old, isRefresh);
        if (engine::Scene* scene = old->GetGameObject().GetScene()) co_await UnloadSceneTask(scene);
    }
}

engine::Task Game::LoadLevelTask(std::string name, bool isRefresh) {
    Corvane::Logger::Info("=====Load level: " + name);
    SetState(State::LOADING);
    co_await EndRunningLevel(isRefresh);
    co_await engine::NextFrame();
    // Nothing is cached per level yet, so there are no unused assets to release; keep the frame.
    co_await engine::NextFrame();
    std::string sceneName;
    std::optional<std::string> data;
    GameSystem::Instance().GetLevelData(name, sceneName, data);
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    co_await op;
    Base::Level* loaded = op->Succeeded() ? FindLevel(op->GetScene()) : nullptr;
    if (!loaded) {
        Corvane::Logger::Error("level \"" + name + "\" (scene \"" + sceneName + "\") cannot be played: " +
                               (op->Succeeded() ? "the scene holds no level object" : op->Error()));
        // Nothing of the failed level stays behind: its scene goes, no level is held and the state says
        // so; the player is sent home instead of a frozen LOADING screen.
        if (engine::Scene* scene = op->Succeeded() ? op->GetScene() : nullptr)
            co_await UnloadSceneTask(scene);
        levelRefresh = false;
        SetState(State::IDLE);
        loadLevelTask = {};
        HomeEntry::location = HomeLocation::START;
        GoHome(true);
        co_return;
    }
    loaded->data = std::move(data);
    engine::SceneManager::SetActiveScene(loaded->GetGameObject().GetScene());
    levelRefresh = isRefresh;
    InitLevel(loaded, isRefresh);
    SetState(State::RUN);
    co_await engine::EndOfFrame();
    if (auto* ui = UIManager::Instance(); ui && ui->NeedFadeIn()) co_await ui->FadeIn();
    loadLevelTask = {};
    GameSystem::Instance().SetupAds();
}

void Game::InitLevel(Base::Level* newLevel, bool isRefresh) {
    CheckRewardedAds();
    level = newLevel;
    newLevel->Init(this);
    if (GameHud* hud = Hud()) {
        hud->ClearProgress();
        hud->SetupLevel(newLevel);
    }
    newLevel->BeginLevel(isRefresh);
    GameSystem::Instance().StartLevel();
}

void Game::UninitLevel(Base::Level* oldLevel, bool isRefresh) {
    (void)oldLevel;
    (void)isRefresh;
}

void Game::UnloadLevel(bool isRefresh) {
    StartTask(UnloadLevelTask(isRefresh));
}

engine::Task Game::UnloadLevelTask(bool isRefresh) {
    State remembered = state;
    SetState(State::LOADING);
    co_await EndRunningLevel(isRefresh);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    state = remembered;
}

engine::Task Game::UnloadSceneTask(engine::Scene* scene) {
    std::string name = scene->Name();
    for (engine::GameObject* root : scene->RootObjects())
        root->SetActive(false);
    co_await engine::NextFrame();
    if (!engine::SceneManager::GetSceneByName(name)) co_return;
    auto op = engine::SceneManager::UnloadSceneAsync(name);
    co_await op;
}

void Game::GoHome(bool force) {
    if (!homeViewTask.IsDone()) return;
    if (!force && state != State::RUN) return;
    // Leaving a running level (the HUD's home button) opens the home view in game; the location a past
    // result left behind would pay that result again.
    if (state == State::RUN) HomeEntry::location = HomeLocation::INGAME;
    homeViewTask = StartTask(GoHomeTask());
}

engine::Task Game::GoHomeTask() {
    if (auto* ui = UIManager::Instance()) {
        co_await ui->FadeOut();
        ui->PushView(HOME_VIEW, UILayer::FOREGROUND);
    }
    homeViewTask = {};
}

}  // namespace OstrilonGame
