// HouseAds: instant or view-backed ads, and their callbacks.
#include "game/services/house_ads.h"

#include "engine/core/scheduler.h"
#include "game/services/logger.h"

namespace Corvane {

namespace {
engine::Task RunNextFrame(std::function<void()> action) {
    co_await engine::NextFrame();
    action();
}
}  // namespace

void HouseAds::Setup(bool instantAds) {
    instant = instantAds;
    if (initialized) return;
    initialized = true;
    Logger::Info("house ads ready");
    Later([this] { RewardedLoaded.Invoke(); });
}

void HouseAds::Later(std::function<void()> action) {
    if (auto* scheduler = engine::Scheduler::Current())
        scheduler->Start(RunNextFrame(std::move(action)));
    else
        action();
}

void HouseAds::ShowInterstitial(std::function<void()> closed) {
    if (showing) {
        if (closed) Later(std::move(closed));
        return;
    }
    ++interstitials;
    showing = true;
    onClosed = std::move(closed);
    if (instant || !OpenView() || !OpenView()(INTERSTITIAL_VIEW)) Later([this] { FinishInterstitial(); });
}

void HouseAds::ShowRewardedVideo(std::function<void(bool)> rewarded, std::function<void()> closed) {
    if (showing) {
        Later([rewarded, closed] {
            if (rewarded) rewarded(false);
            if (closed) closed();
        });
        return;
    }
    ++rewardedVideos;
    showing = true;
    onRewarded = std::move(rewarded);
    onClosed = std::move(closed);
    if (instant || !OpenView() || !OpenView()(REWARDED_VIEW)) Later([this] { FinishRewarded(true); });
}

void HouseAds::FinishInterstitial() {
    showing = false;
    auto closed = std::move(onClosed);
    onClosed = nullptr;
    if (closed) closed();
}

void HouseAds::FinishRewarded(bool watched) {
    showing = false;
    auto rewarded = std::move(onRewarded);
    auto closed = std::move(onClosed);
    onRewarded = nullptr;
    onClosed = nullptr;
    if (rewarded) rewarded(watched);
    if (closed) closed();
    RewardedLoaded.Invoke();
}

}  // namespace Corvane
