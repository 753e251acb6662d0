// DailyView, MoreHintView and the day rules of the daily reward.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/ui/text.h"
#include "game/ui/ui_view.h"

namespace engine {
class GameObject;
}

namespace OstrilonGame {

/// The day rules over the services' wall clock: "dailyCheck" keeps the date of the last collection (or of
/// the first check), "daycount" the rewards collected. Static, main thread only.
class DailyReward {
public:
    static constexpr const char* DAY_COUNT = "daycount";
    static constexpr const char* DAILY_CHECK = "dailyCheck";
    static constexpr int DEFAULT_CASH_FACTOR = 750;
    /// Whether a reward is due now: a stored date more than 0 whole days ago, or more than one whole day
    /// ahead (the clock was set back). With no readable date it stores today's and answers false.
    static bool IsDue();
    /// IsDue on the first call after the application starts; false on every later call.
    static bool CheckDailyStatus();
    static void ResetRun() { checkedThisRun = false; }
    static bool CheckedThisRun() { return checkedThisRun; }
    /// Cash per hint of the reward: the parameters' CashFactor, 750 while the parameters are unset.
    static int CashFactor();
    /// {"day", "claimedToday", "streak"}: the day number the next reward shows, whether the stored date is
    /// today, and the rewards collected so far; for the automation dump.
    static std::string StateJson();

private:
    static inline bool checkedThisRun = false;
};

/// On OVERLAY: the day's hints (and hints x CashFactor cash), collected as offered or doubled by a video.
/// Claim flies them to hintHUDPoint and cashHUDPoint (set by the opener). Main thread only.
class DailyView : public UIView {
public:
    static constexpr const char* VIEW_PATH = "UI/Views/DailyReward";
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Method("OnCollectButtonPressed", &DailyView::OnCollectButtonPressed)
            .Method("OnRewardButtonPressed", &DailyView::OnRewardButtonPressed);
    }
    void Awake() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    void OnCollectButtonPressed();
    /// The double-by-video button.
    void OnRewardButtonPressed();
    void Claim();

    engine::Handle<engine::Text> dayText, HintBonus, CashBonus;
    engine::Handle<engine::Animator> videoAdAnimator;
    engine::GameObject* hintHUDPoint = nullptr;
    engine::GameObject* cashHUDPoint = nullptr;
    int rewards = 0;
    int daysCount = 0;

private:
    void SetAvailable(bool available);
    uint64_t readySubscription = 0;
    bool subscribed = false;
    bool claimed = false;
};

/// On OVERLAY, opened by the in-level HUD with no hints left: one hint for a watched video, flown to
/// hintHUD (set by the opener). Main thread only.
class MoreHintView : public UIView {
public:
    static constexpr const char* VIEW_PATH = "UI/Views/MoreHint";
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Method("OnVideoButtonPressed", &MoreHintView::OnVideoButtonPressed);
    }
    void Awake() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    void OnVideoButtonPressed();

    engine::Handle<engine::Animator> watchAdVideoAnimator;
    engine::GameObject* hintHUD = nullptr;

private:
    uint64_t readySubscription = 0;
    bool subscribed = false;
    bool pending = false;
};

/// The viewport point (0..1) at the centre of a widget; the screen centre without one.
engine::Vector2 WidgetViewportPoint(const engine::GameObject* widget);

}  // namespace OstrilonGame
