// LevelLoader: the level store's hand-over point for user-made levels (for now it never holds one).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace OstrilonGame {

/// Lives in the scene "game", reachable through Instance() while it exists. This stand-in holds no drafts
/// and no active level; the local level store replaces it in place. Main thread only.
class LevelLoader : public engine::Component {
public:
    static LevelLoader* Instance() { return instance; }

    bool HasActivedLevel() const { return !activeLevelName.empty(); }
    /// Records a first completion of a user-made level; true when it was the first.
    bool FinishedLevel(std::string_view levelID);
    int CompletedCount() const { return completedCount; }

    /// The level text of the active level ("DrawCustom" plays it); empty when there is none.
    const std::string& GetActiveLevelContent() const { return activeLevelContent; }

    std::string activeLevelName;
    std::string activeLevelID;
    std::string activeLevelContent;
    /// The display name of the active level's maker, shown under its title.
    std::string activeLevelCreator;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline LevelLoader* instance = nullptr;
    int completedCount = 0;
};

}  // namespace OstrilonGame
