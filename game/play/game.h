// Game: the play controller of the scene "game": loads, runs, finishes and unloads one level at a time.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "game/levels/level_host.h"
#include "game/play/game_hud.h"

namespace engine {
class Scene;
}
namespace Base {
class Level;
}

namespace OstrilonGame {

class UIView;

/// One instance for the session, reachable through Instance() from creation to destruction. Main thread
/// only; every operation may be called from a level, a view or a task.
class Game : public engine::Component, public Base::LevelHost {
public:
    enum class State { IDLE = -1, LOADING = 0, RUN = 1, RESULT = 2, SHOP = 3 };
    static constexpr const char* HUD_VIEW = "UI/Views/HUD";
    static constexpr const char* HOME_VIEW = "UI/Views/Home";
    static constexpr const char* RATE_VIEW = "UI/Views/Rate";
    static Game* Instance() { return instance; }
    static const char* StateName(State s);

    State state = State::LOADING;
    int pauseCount = 0;
    float gameSpeed = 1;
    bool levelRefresh = false;
    bool hasWon = false;
    float deltaTime = 0;
    bool hasRewardedAds = false;
    engine::Event<> RewardedVideoReadyEvent;

    bool IsLevelRefresh() const { return levelRefresh; }
    bool HasLevelList() const;
    bool IsRunning() const { return state == State::RUN; }
    bool HasTutorial() const;
    bool HasRewardedAds() const { return hasRewardedAds; }
    Base::Level* CurrentLevel() const;
    GameHud* Hud() const;
    bool IsLoadingLevel() const { return !loadLevelTask.IsDone(); }

    engine::Task StartUp();
    void LoadLevel(bool isRefresh);
    void BeginLevel() { LoadLevel(false); }
    void UnloadLevel(bool isRefresh);
    void ResetLevel(bool force);
    void GoHome(bool force);
    void SetWin();
    void SetLose();
    void NotifyEndResult();
    void SetState(State s);
    void PauseGame();
    void ResumeGame();
    void ShowHUD();
    void InitLevel(Base::Level* newLevel, bool isRefresh);
    void UninitLevel(Base::Level* oldLevel, bool isRefresh);
    void ActiveHint();
    void ActiveFreeHint();
    void DeactiveHint();
    void TriggerTutorial();
    /// The running level's requests: SetWin / SetLose, the hint calls and PauseGame / ResumeGame.
    void FinishLevel(bool won) override;
    void SetHint(Hint hint) override;
    void SetPaused(bool paused) override;
    void CheckRewardedAds();
    void RegisterRewardedAds();
    void UnregisterRewardedAds();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnHUDLoaded(UIView* view);
    void OnRewardedVideoLoadedBase();
    engine::Task LoadLevelTask(std::string name, bool isRefresh);
    engine::Task UnloadLevelTask(bool isRefresh);
    engine::Task EndRunningLevel(bool isRefresh);
    engine::Task UnloadSceneTask(engine::Scene* scene);
    engine::Task GoHomeTask();

    static inline Game* instance = nullptr;
    engine::Handle<Base::Level> level;
    engine::Handle<UIView> hudView;
    engine::TaskHandle homeViewTask;
    engine::TaskHandle loadLevelTask;
    uint64_t rewardedSubscription = 0;
};

}  // namespace OstrilonGame
