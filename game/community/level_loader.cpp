// LevelLoader stand-in: no drafts, no active level, completions counted for this run.
#include "game/community/level_loader.h"

namespace OstrilonGame {

bool LevelLoader::FinishedLevel(std::string_view levelID) {
    if (levelID.empty()) return false;
    ++completedCount;
    return true;
}

void LevelLoader::Awake() {
    instance = this;
}

void LevelLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace OstrilonGame
