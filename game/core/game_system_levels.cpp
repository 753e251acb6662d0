// GameSystem level lists: building them from the services' list, selection, completion and small tables.
#include <algorithm>
#include <ctime>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"

#include "game/model/offline_data.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"
#include "game/services/wall_clock.h"

namespace OstrilonGame {

void GameSystem::GenerateLevelList(const std::vector<std::string>& levelList) {
    if (levelList.empty()) {
        Corvane::Logger::Error("Something Wrong with the Level List. Please check again");
        return;
    }
    if (modesContent.empty()) {
        Corvane::Logger::Error("Something Wrong. Please check if InitModeData success or not!");
        return;
    }
    savedCompletedLevels.clear();
    levelModes.clear();
    completedLevelList.clear();
    const bool english = CurrentLanguage() == EN;
    auto& services = Corvane::GameApplication::Instance();
    size_t start = 0;
    for (const ModeData& mode : modesContent) {
        std::vector<int> completed, unplayed;
        size_t end = start + static_cast<size_t>(std::max(mode.MaxLevels, 0));
        for (size_t p = start; p < end && p < levelList.size(); ++p) {
            if (!english && std::find(enLevels.begin(), enLevels.end(), levelList[p]) != enLevels.end())
                continue;
            if (services.PlayedLevel(static_cast<int>(p))) {
                completed.push_back(static_cast<int>(p));
                completedLevelList.push_back(levelList[p]);
            } else {
                unplayed.push_back(static_cast<int>(p));
            }
        }
        savedCompletedLevels.push_back(static_cast<int>(completed.size()));
        completed.insert(completed.end(), unplayed.begin(), unplayed.end());
        levelModes.push_back(std::move(completed));
        start = end;
    }
    playerData.SetIQ(ClampedProduct(TotalCompleteCount(), iqFactor));
}

int GameSystem::GetCompletedLevelsInMode(int modeID) const {
    if (modeID < 0 || static_cast<size_t>(modeID) >= savedCompletedLevels.size()) return 0;
    return savedCompletedLevels[static_cast<size_t>(modeID)];
}

int GameSystem::RemoveCount() const {
    return CurrentLanguage() == EN ? 0 : static_cast<int>(enLevels.size());
}

bool GameSystem::SelectLevel(int mode, int levelIndex) {
    if (mode < 0 || static_cast<size_t>(mode) >= levelModes.size()) return false;
    const auto& list = levelModes[static_cast<size_t>(mode)];
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= list.size()) return false;
    Corvane::GameApplication::Instance().soloLevelId = list[static_cast<size_t>(levelIndex)];
    currentMode = mode;
    currentLevelIndex = levelIndex;
    return true;
}

bool GameSystem::SelectLevelByName(std::string_view name) {
    auto& services = Corvane::GameApplication::Instance();
    for (size_t mode = 0; mode < levelModes.size(); ++mode) {
        const auto& list = levelModes[mode];
        for (size_t i = 0; i < list.size(); ++i) {
            int id = list[i];
            if (id >= 0 && static_cast<size_t>(id) < services.levelList.size() &&
                services.levelList[static_cast<size_t>(id)] == name)
                return SelectLevel(static_cast<int>(mode), static_cast<int>(i));
        }
    }
    return false;
}

bool GameSystem::SelectNextUnplayedLevel(int modeID) {
    if (savedCompletedLevels.empty() || modeID < 0 ||
        static_cast<size_t>(modeID) >= savedCompletedLevels.size())
        return false;
    return SelectLevel(modeID, savedCompletedLevels[static_cast<size_t>(modeID)]);
}

bool GameSystem::SelectNextUnplayedLevel() {
    if (savedCompletedLevels.empty() || levelModes.empty()) return false;
    for (int mode = 0; mode < static_cast<int>(levelModes.size()); ++mode) {
        if (!IsCompleteMode(mode) && SelectNextUnplayedLevel(mode)) return true;
    }
    return false;
}

bool GameSystem::NextLevel() {
    return currentMode != -1 && SelectNextUnplayedLevel(currentMode);
}

bool GameSystem::IsCompleteMode(int mode) const {
    if (mode < 0 || static_cast<size_t>(mode) >= levelModes.size()) return false;
    return static_cast<size_t>(GetCompletedLevelsInMode(mode)) ==
           levelModes[static_cast<size_t>(mode)].size();
}

std::string GameSystem::GetLevelName() const {
    if (const LevelLoader* store = LevelLoader::Instance(); store && store->HasActivedLevel())
        return store->ActiveLevelName();
    auto& services = Corvane::GameApplication::Instance();
    if (services.HasLevelList()) return services.GetLevelName();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active ? active->Name() : std::string();
}

void GameSystem::StartLevel() {
    if (const LevelLoader* store = LevelLoader::Instance(); store && store->HasActivedLevel()) {
        Corvane::TrackingManager::SendEvent("ugc_attempt", store->ActiveLevelID());
        return;
    }
    Corvane::GameApplication::Instance().StartLevel();
}

void GameSystem::CompletedLevel() {
    auto& services = Corvane::GameApplication::Instance();
    if (!AuthorLevel().empty()) {
        // An author's run of one level leaves the player's progress alone.
        Corvane::Logger::Info("===Solved level " + services.GetLevelName() +
                              " (authoring run: not recorded)");
        return;
    }
    LevelLoader* store = LevelLoader::Instance();
    if (!store || !store->HasActivedLevel()) {
        std::string name = services.GetLevelName();
        Corvane::Logger::Important("===Completed Level: " + name);
        if (std::find(completedLevelList.begin(), completedLevelList.end(), name) !=
            completedLevelList.end()) {
            Corvane::TrackingManager::TrackLevelEnd(services.GetLevelIndex(), name);
        } else {
            completedLevelList.push_back(name);
            if (currentMode >= 0 && static_cast<size_t>(currentMode) < savedCompletedLevels.size())
                ++savedCompletedLevels[static_cast<size_t>(currentMode)];
            services.EndLevel();
            playerData.MarkedIncreaseIQ();
        }
    } else {
        if (store->FinishedLevel(store->ActiveLevelID())) playerData.MarkedIncreaseIQ();
        Corvane::TrackingManager::SendEvent("ugc_completed", store->ActiveLevelID());
    }
    if (CompletedCount() >= pushNotificationMinLevel) services.RegisterPN();
}

void GameSystem::RandomizeNumbers() {
    auto draw = shuffleSource ? shuffleSource
                              : [](int lo, int hi) { return engine::Random::Default().Range(lo, hi + 1); };
    for (int i = 0; i + 1 < static_cast<int>(randomNumbers.size()); ++i)
        std::swap(randomNumbers[static_cast<size_t>(i)],
                  randomNumbers[static_cast<size_t>(draw(i, static_cast<int>(randomNumbers.size()) - 1))]);
}

bool GameSystem::HasSuperMultiplier() {
    if (rvIndex < randomNumbers.size()) return randomNumbers[rvIndex++] < PERCENTAGE;
    RandomizeNumbers();
    rvIndex = 1;
    return randomNumbers[0] < PERCENTAGE;
}

int GameSystem::GetDailyHint(int day) const {
    if (day < 0 || static_cast<size_t>(day) >= dailyHint.size()) return 1;
    return dailyHint[static_cast<size_t>(day)];
}

void GameSystem::SetDailyHint(const std::vector<int>& table) {
    if (!table.empty()) dailyHint = table;
}

std::chrono::system_clock::time_point GameSystem::GetNextDailyTime() const {
    using namespace std::chrono;
    auto now = Corvane::WallClock::Now();
    std::time_t t = system_clock::to_time_t(time_point_cast<seconds>(now));
    auto subSecond = now - time_point_cast<seconds>(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_mday += 1;
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&local)) + duration_cast<system_clock::duration>(subSecond);
}

std::chrono::system_clock::duration GameSystem::GetNextDailyTimeSpan() const {
    return GetNextDailyTime() - Corvane::WallClock::Now();
}

bool GameSystem::ShouldShowReview() {
    if (isReviewShowed) return false;
    isReviewShowed = currentLevelIndex + 1 == rateLevel;
    if (isReviewShowed) OfflineData::SetBool(REVIEW_SHOWED, true);
    return isReviewShowed;
}

}  // namespace OstrilonGame
