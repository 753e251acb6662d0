// HouseAds: the desktop's own ads: an interstitial card and a rewarded "video", with their callbacks.
#pragma once

#include <functional>

#include "engine/core/event.h"

namespace Corvane {

/// Held by GameApplication. In instant mode (headless runs) an ad closes on the next frame without a view;
/// otherwise it asks OpenView to open "UI/Views/HouseInterstitial" or "UI/Views/HouseRewarded" (and closes
/// on the next frame when nothing opens it). Callbacks run on the main thread, never inside the Show call.
class HouseAds {
public:
    static constexpr const char* INTERSTITIAL_VIEW = "UI/Views/HouseInterstitial";
    static constexpr const char* REWARDED_VIEW = "UI/Views/HouseRewarded";

    void Setup(bool instant);
    bool IsInitialized() const { return initialized; }
    void ShowBanner() { bannerShown = true; }
    void HideBanner() { bannerShown = false; }
    bool IsBannerShown() const { return bannerShown; }
    void ShowInterstitial(std::function<void()> closed);
    /// `rewarded(true)` when watched to the end, `rewarded(false)` when closed early; then `closed`.
    void ShowRewardedVideo(std::function<void(bool)> rewarded, std::function<void()> closed);
    /// A house video is ready whenever none is showing, once set up.
    bool IsRewardedVideoReady() const { return initialized && !showing; }
    bool IsShowing() const { return showing; }
    int InterstitialsShown() const { return interstitials; }
    int RewardedShown() const { return rewardedVideos; }

    /// Opens an ad view by its path; false when it cannot (no view stack). Set by the ad views' layer;
    /// unset, every ad closes without a view.
    static std::function<bool(const char* viewPath)>& OpenView() {
        static std::function<bool(const char*)> open;
        return open;
    }

    /// Raised once a video is ready after set-up and after each video.
    engine::Event<> RewardedLoaded;

    /// For the ad views: the ad ended (`watched` tells whether a rewarded video ran to the end).
    void FinishInterstitial();
    void FinishRewarded(bool watched);

private:
    void Later(std::function<void()> action);

    bool initialized = false;
    bool instant = true;
    bool bannerShown = false;
    bool showing = false;
    int interstitials = 0;
    int rewardedVideos = 0;
    std::function<void()> onClosed;
    std::function<void(bool)> onRewarded;
};

}  // namespace Corvane
