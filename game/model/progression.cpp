// Progression: building the modes' lists, completion, unlocks and selection.
#include "game/model/progression.h"

#include <algorithm>

namespace OstrilonGame {

namespace {
bool InRange(int i, size_t size) {
    return i >= 0 && static_cast<size_t>(i) < size;
}
}  // namespace

void Progression::Build(const std::vector<ModeData>& modes, const std::vector<std::string>& levelList,
                        const std::function<bool(int)>& played,
                        const std::function<bool(const std::string&)>& skip) {
    completedPerMode.clear();
    modeLists.clear();
    completedNames.clear();
    size_t start = 0;
    for (const ModeData& mode : modes) {
        std::vector<int> completed, unplayed;
        const size_t end = start + static_cast<size_t>(std::max(mode.MaxLevels, 0));
        for (size_t p = start; p < end && p < levelList.size(); ++p) {
            if (skip && skip(levelList[p])) continue;
            if (played && played(static_cast<int>(p))) {
                completed.push_back(static_cast<int>(p));
                completedNames.push_back(levelList[p]);
            } else {
                unplayed.push_back(static_cast<int>(p));
            }
        }
        completedPerMode.push_back(static_cast<int>(completed.size()));
        completed.insert(completed.end(), unplayed.begin(), unplayed.end());
        modeLists.push_back(std::move(completed));
        start = end;
    }
}

bool Progression::Complete(const std::string& name) {
    if (std::find(completedNames.begin(), completedNames.end(), name) != completedNames.end()) return false;
    completedNames.push_back(name);
    if (InRange(currentMode, completedPerMode.size())) ++completedPerMode[static_cast<size_t>(currentMode)];
    return true;
}

std::optional<int> Progression::Select(int mode, int levelIndex) {
    if (!InRange(mode, modeLists.size())) return std::nullopt;
    const auto& list = modeLists[static_cast<size_t>(mode)];
    if (!InRange(levelIndex, list.size())) return std::nullopt;
    currentMode = mode;
    currentLevelIndex = levelIndex;
    return list[static_cast<size_t>(levelIndex)];
}

std::optional<int> Progression::SelectByName(const std::vector<std::string>& levelList,
                                             std::string_view name) {
    for (size_t mode = 0; mode < modeLists.size(); ++mode) {
        const auto& list = modeLists[mode];
        for (size_t i = 0; i < list.size(); ++i) {
            if (InRange(list[i], levelList.size()) && levelList[static_cast<size_t>(list[i])] == name)
                return Select(static_cast<int>(mode), static_cast<int>(i));
        }
    }
    return std::nullopt;
}

std::optional<int> Progression::SelectNextUnplayed(int mode) {
    if (!InRange(mode, completedPerMode.size())) return std::nullopt;
    return Select(mode, completedPerMode[static_cast<size_t>(mode)]);
}

std::optional<int> Progression::SelectNextUnplayed() {
    if (completedPerMode.empty()) return std::nullopt;
    for (int mode = 0; mode < static_cast<int>(modeLists.size()); ++mode) {
        if (IsModeComplete(mode)) continue;
        if (auto place = SelectNextUnplayed(mode)) return place;
    }
    return std::nullopt;
}

std::optional<int> Progression::Next() {
    if (currentMode == -1) return std::nullopt;
    return SelectNextUnplayed(currentMode);
}

void Progression::LoadUnlocks(const std::vector<ModeData>& modes,
                              const std::function<bool(const ModeData&)>& unlockedBefore) {
    unlocked.assign(modes.size(), false);
    for (size_t i = 0; i < modes.size(); ++i)
        unlocked[i] = i == 0 || (unlockedBefore && unlockedBefore(modes[i]));
}

std::vector<int> Progression::UnlockReached(const std::vector<ModeData>& modes, int totalCompleted) {
    std::vector<int> reached;
    for (size_t i = 1; i < modes.size() && i < unlocked.size(); ++i) {
        if (!unlocked[i] && totalCompleted >= modes[i].unlockLevel) {
            unlocked[i] = true;
            reached.push_back(static_cast<int>(i));
        }
    }
    return reached;
}

bool Progression::IsModeUnlocked(int mode) const {
    return InRange(mode, unlocked.size()) && unlocked[static_cast<size_t>(mode)];
}

int Progression::CompletedInMode(int mode) const {
    return InRange(mode, completedPerMode.size()) ? completedPerMode[static_cast<size_t>(mode)] : 0;
}

bool Progression::IsModeComplete(int mode) const {
    if (!InRange(mode, modeLists.size())) return false;
    return static_cast<size_t>(CompletedInMode(mode)) == modeLists[static_cast<size_t>(mode)].size();
}

}  // namespace OstrilonGame
