// GameParameters: defaults and the multiplier rule.
#include "game/model/game_parameters.h"

namespace OstrilonGame {

void GameParameters::InitDefaultValue() {
    if (!data.IsAllZero()) return;
    data = GameParam{.levelCash = 100,
                     .shopVideoCash = 200,
                     .multiplier = 2,
                     .superMultiplier = 3,
                     .giftProgressLevelInc = 0,
                     .cashFactor = 750,
                     .rvHearts = 15};
}

void GameParameters::SetGameData(const GameParam& record) {
    data = record;
    // The higher offer must stay higher than the normal one.
    if (data.multiplier >= data.superMultiplier) data.superMultiplier = data.multiplier + 1;
}

}  // namespace OstrilonGame
