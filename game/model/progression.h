// Progression: the curated level list split into the modes' lists, what is completed, unlocked and selected.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/mode_data.h"

namespace OstrilonGame {

/// A plain value held by GameSystem: no scene, no saving (the caller saves what the returns tell it).
/// A "place" is a position in the level list; each mode's list holds places, the completed ones first.
class Progression {
public:
    /// Rebuilds the lists: mode m takes the next `modes[m].MaxLevels` places of `levelList` in order, leaving
    /// out the names `skip` accepts; a place `played` accepts counts as completed. The selection is kept.
    void Build(const std::vector<ModeData>& modes, const std::vector<std::string>& levelList,
               const std::function<bool(int place)>& played,
               const std::function<bool(const std::string&)>& skip);

    /// Records the curated level `name` of the current mode as completed; false (nothing changes) when it
    /// was completed before.
    bool Complete(const std::string& name);

    /// Selects the mode's `levelIndex`-th level and gives its place; nullopt (selection kept) when either
    /// index is out of range.
    std::optional<int> Select(int mode, int levelIndex);
    /// Selects the level of that list name in whichever mode holds it.
    std::optional<int> SelectByName(const std::vector<std::string>& levelList, std::string_view name);
    /// Selects the first level of the mode that is not completed (nullopt when the mode is complete).
    std::optional<int> SelectNextUnplayed(int mode);
    /// The same in the first mode that is not complete.
    std::optional<int> SelectNextUnplayed();
    /// The next unplayed level of the current mode; nullopt without a current mode.
    std::optional<int> Next();

    /// Marks mode 0 and each mode whose key `unlockedBefore` accepts as unlocked (start-up).
    void LoadUnlocks(const std::vector<ModeData>& modes,
                     const std::function<bool(const ModeData&)>& unlockedBefore);
    /// Unlocks every locked mode past the first whose unlock level `totalCompleted` has reached; the modes
    /// newly unlocked, in order.
    std::vector<int> UnlockReached(const std::vector<ModeData>& modes, int totalCompleted);
    bool IsModeUnlocked(int mode) const;
    bool HasUnlocks() const { return !unlocked.empty(); }
    int UnlockCount() const { return static_cast<int>(unlocked.size()); }

    int CompletedInMode(int mode) const;
    bool IsModeComplete(int mode) const;
    int CompletedCount() const { return static_cast<int>(completedNames.size()); }
    const std::vector<std::string>& CompletedNames() const { return completedNames; }
    const std::vector<std::vector<int>>& ModeLists() const { return modeLists; }
    bool IsEmpty() const { return completedPerMode.empty(); }
    int CurrentMode() const { return currentMode; }
    int CurrentLevelIndex() const { return currentLevelIndex; }

private:
    std::vector<std::vector<int>> modeLists;
    std::vector<int> completedPerMode;
    std::vector<std::string> completedNames;
    std::vector<bool> unlocked;
    int currentMode = -1;
    int currentLevelIndex = -1;
};

}  // namespace OstrilonGame
