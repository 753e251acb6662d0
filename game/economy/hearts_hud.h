// HeartsHUD: the heart counter of the home screen and the regeneration bookkeeping behind it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace OstrilonGame {

/// Hearts grow back one per HeartTimer seconds up to MaxHearts, also while the game is closed: the start of
/// the running period is kept under "startHearts" (milliseconds of the services' wall clock) and Init
/// catches up the time that passed. The labels "Value" (content), "Timer" and "TimerGroup" are found below
/// the object when not set. Main thread only.
class HeartsHUD : public engine::Component {
public:
    static constexpr const char* START_HEART_TIMER = "startHearts";
    template <typename B>
    static void Reflect(B& b) {
        b.Field("content", &HeartsHUD::content)
            .Field("timer", &HeartsHUD::timer)
            .Field("additionalText", &HeartsHUD::additionalText)
            .Field("textAnim", &HeartsHUD::textAnim);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Catches up the time since the stamp, crediting the hearts earned meanwhile.
    void Init();
    /// Shows the wallet's hearts; a first heart spent from full starts a period.
    void RefreshHearts();
    /// One second of the countdown; a heart when it runs out.
    void Tick();
    /// {"current", "max", "remainSeconds", "stampMs"} from the wallet and the stamp (stampMs null without
    /// one; remainSeconds 0 at or above the maximum), for the automation dump.
    static std::string StateJson();
    /// Seconds until the next heart by the stored stamp: 0 at or above the maximum or without a stamp.
    static long long RemainSeconds();

    engine::Handle<engine::Text> content, timer, additionalText;
    engine::Handle<engine::Animator> textAnim;
    engine::GameObject* timerGroup = nullptr;
    int maxHearts = 0;
    int currentHearts = 0;
    int remainSeconds = 0;
    float ticker = 0;

private:
    void ShowTimer();
    uint64_t heartsSubscription = 0;
    uint64_t pauseSubscription = 0;
    bool subscribed = false;
};

}  // namespace OstrilonGame
