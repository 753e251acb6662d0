// HeartsHUD: catch-up at Init, the per-second countdown and the counter labels.
#include "game/economy/hearts_hud.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/game_system.h"
#include "game/model/offline_data.h"
#include "game/services/channel_events.h"
#include "game/services/logger.h"
#include "game/services/utils.h"

namespace OstrilonGame {

namespace {
template <typename T>
engine::Handle<T> Below(engine::GameObject& root, const char* name) {
    engine::GameObject* o = root.Find(name);
    return engine::Handle<T>(o ? o->GetComponent<T>() : nullptr);
}

void WriteStamp(long long millis) {
    OfflineData::SetString(HeartsHUD::START_HEART_TIMER, std::to_string(millis));
}
}  // namespace

void HeartsHUD::Start() {
    engine::GameObject& root = GetGameObject();
    if (!content) content = Below<engine::Text>(root, "Value");
    if (!timer) timer = Below<engine::Text>(root, "TimerGroup/Timer");
    if (!additionalText) additionalText = Below<engine::Text>(root, "Additional");
    if (!timerGroup) timerGroup = root.Find("TimerGroup");
    Init();
    PlayerData& wallet = GameSystem::Instance().Player();
    heartsSubscription = wallet.HeartsChangedEvent.Add([this] { RefreshHearts(); });
    // Coming back from the background catches up the time spent there.
    pauseSubscription = Corvane::BoolEvent::Get("ApplicationPause").Subscribe([this](const bool& paused) {
        if (!paused) Init();
    });
    subscribed = true;
}

void HeartsHUD::OnDestroy() {
    if (!subscribed) return;
    GameSystem::Instance().Player().HeartsChangedEvent.Remove(heartsSubscription);
    Corvane::BoolEvent::Get("ApplicationPause").Unsubscribe(pauseSubscription);
    subscribed = false;
}

void HeartsHUD::Init() {
    GameSystem& system = GameSystem::Instance();
    PlayerData& wallet = system.Player();
    currentHearts = wallet.TotalHearts();
    maxHearts = system.MaxHearts();
    const int period = system.HeartTimer();
    if (currentHearts < maxHearts) {
        const long long now = Corvane::Utils::GetTimeStamp();
        std::string stamp = OfflineData::GetString(START_HEART_TIMER);
        long long start = 0;
        const char* end = stamp.data() + stamp.size();
        if (stamp.empty()) {
            remainSeconds = period;
            WriteStamp(now);
        } else if (auto [p, ec] = std::from_chars(stamp.data(), end, start); ec == std::errc() && p == end) {
            if (start > now) {
                // A stamp after now means the clock was set back: the period restarts from now rather
                // than counting down longer than one period.
                remainSeconds = period;
                WriteStamp(now);
            } else {
                const long long waited = (now - start) / 1000;
                const long long earned = waited / period;
                remainSeconds = static_cast<int>(period * (earned + 1) - waited);
                int added = 0;
                if (earned > 0) {
                    added = static_cast<int>(std::min<long long>(earned, maxHearts - currentHearts));
                    wallet.AddHeart(added);
                }
                currentHearts = wallet.TotalHearts();
                if (currentHearts >= maxHearts)
                    OfflineData::ClearKey(START_HEART_TIMER);
                else if (waited != remainSeconds)
                    WriteStamp(now - static_cast<long long>(period - remainSeconds) * 1000);
                Corvane::Logger::Error("====Total wait seconds: " + std::to_string(waited) +
                                       ", have extra life: " + std::to_string(added) +
                                       " with remain Seconds: " + std::to_string(remainSeconds));
            }
        }
        // A stamp that does not parse is left alone; the countdown keeps whatever it had.
    }
    RefreshHearts();
}

void HeartsHUD::RefreshHearts() {
    GameSystem& system = GameSystem::Instance();
    const int hearts = system.Player().TotalHearts();
    const int diff = hearts - currentHearts;
    engine::Animator* anim = textAnim.Get();
    if (diff != 0) {
        if (engine::Text* label = additionalText.Get())
            label->SetText(diff > 0 ? "+" + std::to_string(diff) : std::to_string(diff));
        const char* trigger = diff > 0 ? "plus" : "minus";
        if (anim) {
            anim->ResetTrigger(trigger);
            anim->SetTrigger(trigger);
        }
    }
    if (diff < 0 && currentHearts == maxHearts) {
        // The first heart spent from full starts a period.
        remainSeconds = system.HeartTimer();
        ticker = 0;
        WriteStamp(Corvane::Utils::GetTimeStamp());
    }
    currentHearts = hearts;
    ShowTimer();
    if (engine::Text* label = content.Get())
        label->SetText(std::to_string(currentHearts) + "/" + std::to_string(maxHearts));
}

void HeartsHUD::Update() {
    if (currentHearts >= maxHearts) return;
    ticker += engine::Time::DeltaTime();
    if (ticker >= 1) {
        ticker -= 1;
        Tick();
    }
}

void HeartsHUD::Tick() {
    remainSeconds -= 1;
    if (remainSeconds <= 0) {
        remainSeconds = GameSystem::Instance().HeartTimer();
        GameSystem::Instance().Player().AddHeart(1);
        WriteStamp(Corvane::Utils::GetTimeStamp());
    }
    ShowTimer();
}

namespace {

/// The stored start of the running period, when there is a well-formed one.
bool ReadStamp(long long& start) {
    const std::string stamp = OfflineData::GetString(HeartsHUD::START_HEART_TIMER);
    const char* end = stamp.data() + stamp.size();
    auto [p, ec] = std::from_chars(stamp.data(), end, start);
    return !stamp.empty() && ec == std::errc() && p == end;
}

}  // namespace

long long HeartsHUD::RemainSeconds() {
    GameSystem& system = GameSystem::Instance();
    const int period = system.HeartTimer();
    long long start = 0;
    if (!ReadStamp(start) || system.Player().TotalHearts() >= system.MaxHearts() || period <= 0) return 0;
    const long long waited = std::max(0LL, (Corvane::Utils::GetTimeStamp() - start) / 1000);
    return period - waited % period;
}

std::string HeartsHUD::StateJson() {
    GameSystem& system = GameSystem::Instance();
    long long start = 0;
    const bool hasStamp = ReadStamp(start);
    return "{\"current\": " + std::to_string(system.Player().TotalHearts()) +
           ", \"max\": " + std::to_string(system.MaxHearts()) +
           ", \"remainSeconds\": " + std::to_string(RemainSeconds()) +
           ", \"stampMs\": " + (hasStamp ? std::to_string(start) : std::string("null")) + "}";
}

void HeartsHUD::ShowTimer() {
    const bool counting = currentHearts < maxHearts;
    if (timerGroup && timerGroup->ActiveSelf() != counting) timerGroup->SetActive(counting);
    if (engine::Text* label = timer.Get(); label && counting)
        label->SetText(Corvane::Utils::GetTimeString(remainSeconds));
}

}  // namespace OstrilonGame
