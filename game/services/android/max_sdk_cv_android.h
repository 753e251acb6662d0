// MaxSdkCVAndroid: the advertising bridge on Android, forwarding to the app's Java bridge over the MAX SDK.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "game/services/android/android_context.h"
#include "game/services/max_sdk_cv_impl.h"

namespace Corvane {

/// Each operation calls the static method of the same name on the Java class BRIDGE_CLASS (the app's
/// android/ project holds it); the two show operations pass no placement and no custom data (null).
/// Java exceptions are cleared and logged. Main thread.
class MaxSdkCVAndroid : public MaxSdkCVImpl {
public:
    static constexpr const char* BRIDGE_CLASS = "com.corvane.ostrilon.MaxSdkBridge";

    explicit MaxSdkCVAndroid(std::shared_ptr<AndroidContext> context) : context(std::move(context)) {}

    void SetSdkKey(const std::string& sdkKey) override;
    /// Passes the current activity along, which the SDK needs to start.
    void InitializeSdk(const std::string& adUnitIds) override;
    void HideBanner(const std::string& adUnit) override;
    void CreateBanner(const std::string& adUnit, const std::string& position) override;
    void ShowBanner(const std::string& adUnit) override;
    void LoadInterstitial(const std::string& adUnit) override;
    /// False also when the bridge cannot be reached.
    bool IsInterstitialReady(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    void ShowRewardedAd(const std::string& adUnit) override;

private:
    /// Calls the static void `method` with `signature` on the bridge; the arguments are strings, or null
    /// for nullptr, after the activity when `withActivity`.
    void CallVoid(const char* method, const char* signature, std::initializer_list<const std::string*> args,
                  bool withActivity = false);

    std::shared_ptr<AndroidContext> context;
};

}  // namespace Corvane
