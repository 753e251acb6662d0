// GameApplicationHost: starts the services' load.
#include "game/services/game_application_host.h"

#include "game/services/game_application.h"

namespace Corvane {

void GameApplicationHost::Awake() {
    GameApplication::Instance().Load();
}

}  // namespace Corvane
