// GameSystem level lists: building them from the services' list, selection, completion and small tables.
#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/resources.h"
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
    const bool english = CurrentLanguage() == EN;
    auto& services = Corvane::GameApplication::Instance();
    progression.Build(
        modesContent, levelList, [&](int place) { return services.PlayedLevel(place); },
        [&](const std::string& name) {
            return (!english && std::find(enLevels.begin(), enLevels.end(), name) != enLevels.end()) ||
                   RefusedLevelData(name);
        });
    playerData.SetIQ(ClampedProduct(TotalCompleteCount(), iqFactor));
}

std::map<std::string, GameSystem::LevelDataCheck>& GameSystem::LevelDataChecks() {
    static std::map<std::string, LevelDataCheck> checks;
    return checks;
}

void GameSystem::SetLevelDataCheck(const std::string& scene, LevelDataCheck check) {
    LevelDataChecks()[scene] = std::move(check);
}

bool GameSystem::RefusedLevelData(const std::string& name) {
    auto known = refusedLevels.find(name);
    if (known != refusedLevels.end()) return known->second;
    const LevelItem* item = levelCollection ? levelCollection->Find(name) : nullptr;
    const auto& checks = LevelDataChecks();
    auto check = item ? checks.find(item->scene) : checks.end();
    std::string why;
    if (check != checks.end() && check->second) {
        auto text = item->data.empty() ? nullptr : engine::Resources::LoadText(item->data);
        why = text ? check->second(*text) : "its data text \"" + item->data + "\" is missing";
    }
    if (!why.empty()) Corvane::Logger::Error("level " + name + " is left out of its list: " + why);
    refusedLevels[name] = !why.empty();
    return !why.empty();
}

int GameSystem::GetCompletedLevelsInMode(int modeID) const {
    return progression.CompletedInMode(modeID);
}

int GameSystem::PlayableLevelsInMode(int modeID) const {
    const auto& lists = progression.ModeLists();
    if (modeID < 0 || static_cast<size_t>(modeID) >= lists.size()) return 0;
    return static_cast<int>(lists[static_cast<size_t>(modeID)].size());
}

bool GameSystem::Selected(std::optional<int> place) {
    if (place) Corvane::GameApplication::Instance().soloLevelId = *place;
    return place.has_value();
}

bool GameSystem::SelectLevel(int mode, int levelIndex) {
    return Selected(progression.Select(mode, levelIndex));
}

bool GameSystem::SelectLevelByName(std::string_view name) {
    return Selected(progression.SelectByName(Corvane::GameApplication::Instance().levelList, name));
}

bool GameSystem::SelectNextUnplayedLevel(int modeID) {
    return Selected(progression.SelectNextUnplayed(modeID));
}

bool GameSystem::SelectNextUnplayedLevel() {
    return Selected(progression.SelectNextUnplayed());
}

bool GameSystem::NextLevel() {
    return Selected(progression.Next());
}

bool GameSystem::IsCompleteMode(int mode) const {
    return progression.IsModeComplete(mode);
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
        if (!progression.Complete(name)) {
            Corvane::TrackingManager::TrackLevelEnd(services.GetLevelIndex(), name);
        } else {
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

std::chrono::system_clock::time_point GameSystem::GetNextDailyTime() const {
    return DailyTable::NextOpening(Corvane::WallClock::Now());
}

std::chrono::system_clock::duration GameSystem::GetNextDailyTimeSpan() const {
    return GetNextDailyTime() - Corvane::WallClock::Now();
}

bool GameSystem::ShouldShowReview() {
    if (isReviewShowed) return false;
    isReviewShowed = progression.CurrentLevelIndex() + 1 == rateLevel;
    if (isReviewShowed) OfflineData::SetBool(REVIEW_SHOWED, true);
    return isReviewShowed;
}

}  // namespace OstrilonGame
