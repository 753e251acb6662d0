// FBManager: the social account. This stand-in is initialised at once and never logged in.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace OstrilonGame {

/// Lives in the scene "game" (Instance() while it exists). The desktop social identity service replaces
/// this in place. Main thread only.
class FBManager : public engine::Component {
public:
    static constexpr const char* TAG = "[FBManager]";
    static FBManager* Instance() { return instance; }

    bool IsInitialized() const { return true; }
    bool IsLoggedIn() const { return false; }
    bool HasEmailRequested() const { return false; }
    bool HasFriendsPermission() const { return false; }
    std::string GetUserID() const { return {}; }
    void CheckDeepLinks() {}
    void CheckStatus() {}
    void Logout();

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline FBManager* instance = nullptr;
};

}  // namespace OstrilonGame
