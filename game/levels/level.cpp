// Base::Level: reporting the outcome to the play controller.
#include "game/levels/level.h"

#include "game/core/game.h"

namespace Base {

void Level::TriggerWin() {
    if (game) game->SetWin();
}

void Level::TriggerLose() {
    if (game) game->SetLose();
}

}  // namespace Base
