// Messenger and OnlineData: challenges and the cloud save. These stand-ins answer at once with nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace OstrilonGame {

/// Lives in the scene "game" (Instance() while it exists). Main thread only.
class Messenger : public engine::Component {
public:
    static Messenger* Instance() { return instance; }
    /// Calls `done(true)` at once: no challenges.
    void FetchChallengesData(std::string_view userId, const std::function<void(bool)>& done) {
        (void)userId;
        if (done) done(true);
    }
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline Messenger* instance = nullptr;
};

/// Lives in the scene "game". Main thread only.
class OnlineData : public engine::Component {
public:
    static OnlineData* Instance() { return instance; }
    /// Nothing to fetch without a logged-in account.
    void FetchSavedData() {}
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline OnlineData* instance = nullptr;
};

}  // namespace OstrilonGame
