// GameBoot: the behaviour of the scene "boot": brings every service up in a fixed order behind the splash.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace OstrilonGame {

/// Runs the start-up task from its first frame; the task ends when the scene "boot" unloads. `notifEvent`
/// names the string channel handed to the messaging service. Main thread only.
class GameBoot : public engine::Component {
public:
    static constexpr const char* SPLASH_VIEW = "UI/Views/Splash";
    static constexpr double SPLASH_MINIMUM = 3.0;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("notifEvent", &GameBoot::notifEvent);
    }

    std::string notifEvent = "MessageNotify";

    void Start() override;

private:
    engine::Task Boot();
};

}  // namespace OstrilonGame
