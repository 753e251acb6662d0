// FBManager stand-in: logging out clears the server-authentication flag.
#include "game/social/fb_manager.h"

#include "engine/platform/preferences.h"
#include "game/services/logger.h"

namespace OstrilonGame {

void FBManager::Logout() {
    engine::Preferences::Default().SetInt("fb_authen", 0);
    Corvane::Logger::Info("logged out", TAG);
}

}  // namespace OstrilonGame
