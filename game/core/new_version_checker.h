// NewVersionChecker: asks the server ("rc/build") whether a newer build is in the store.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "game/services/game_application.h"

namespace OstrilonGame {

/// One instance, in the scene "game" (Instance() while it exists). A check that got a usable answer is
/// final for the run; after an error a later call checks again. Main thread only.
class NewVersionChecker : public engine::Component {
public:
    static constexpr const char* UPDATER_API = "rc/build";
    static constexpr const char* TAG = "[NewVersionChecker]";
    static NewVersionChecker* Instance() { return instance; }

    void StartCheckingNewVersion(const Corvane::GameInfo& gameInfo);
    void ResetChecker() { hasNewBuildVersion = false; }
    bool IsChecking() const { return !checkingTask.IsDone(); }
    bool HasNewVersionOnStore() const { return hasNewBuildVersion; }
    bool IsNewVersionChecked() const { return isNewVersionChecked; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    engine::Task Check(Corvane::GameInfo gameInfo);
    void HandleAnswer(const std::string& body, const std::string& buildNumber);

    static inline NewVersionChecker* instance = nullptr;
    bool isNewVersionChecked = false;
    bool hasNewBuildVersion = false;
    engine::TaskHandle checkingTask;
};

}  // namespace OstrilonGame
