// MaxSdkCVImpl: the advertising bridge to the ad mediation SDK, one implementation per platform.
#pragma once

#include <string>

namespace Corvane {

/// The advertising operations, in slot order. Ad units and the SDK key are the services' settings. An
/// implementation is owned by whoever created it and is called from the game's main thread.
class MaxSdkCVImpl {
public:
    virtual ~MaxSdkCVImpl() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    /// `adUnitIds`: the ad units to prepare, comma-separated.
    virtual void InitializeSdk(const std::string& adUnitIds) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    /// `position`: where the banner sits ("bottom_center", "top_center", ...).
    virtual void CreateBanner(const std::string& adUnit, const std::string& position) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) = 0;
    virtual void ShowInterstitial(const std::string& adUnit) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual void ShowRewardedAd(const std::string& adUnit) = 0;
};

}  // namespace Corvane
