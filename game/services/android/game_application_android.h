// GameApplicationAndroid: the application services' platform bridge on Android, over JNI.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "game/services/android/android_context.h"
#include "game/services/android/jni_support.h"
#include "game/services/game_application_impl.h"

namespace Corvane {

/// Calls the Android framework and the maker's Android library (AndroidSDK, MuteDetector, CorvaneAdguard)
/// from the game's main thread; toasts run on the activity's UI thread. Keeps, made on first use, the
/// activity and application context (in its AndroidContext), one AndroidSDK, the sound-mode detector and
/// the toast with its last text. Every Java exception is cleared and logged; no call leaves one pending.
class GameApplicationAndroid : public GameApplicationImpl {
public:
    /// The maker's library, as the application packs it.
    static constexpr const char* DEVICE_FACTS_CLASS = "com.corvane.sdk.AndroidSDK";
    static constexpr const char* SOUND_MODE_CLASS = "com.corvane.sdk.MuteDetector";
    static constexpr const char* AD_GUARD_CLASS = "com.corvane.sdk.CorvaneAdguard";
    /// Shared files are offered as content addresses of this FileProvider authority suffix.
    static constexpr const char* FILE_PROVIDER_SUFFIX = ".fileprovider";

    explicit GameApplicationAndroid(std::shared_ptr<AndroidContext> context);
    ~GameApplicationAndroid() override;

    engine::Component* Tenjin_CreateComponent(engine::GameObject& owner) override;
    void ShareMultiple(const std::string& body, const std::optional<std::vector<std::string>>& filePaths,
                       const std::string& url, const std::string& subject, const std::string& mimeType,
                       bool chooser, const std::string& chooserText) override;
    void GenerateHapticFeedback(UIFeedbackType) override {}
    bool IsAppInstalled(const std::string& bundleID) override;
    std::string GetCountryCode() override;
    bool IsOtherAudioSourcesPlaying() override { return false; }
    void ShowToast(const std::string& message) override;
    void ShowReview() override {}
    std::string GetAdvertisingIdentifier() override;
    bool IsAdvertisingTrackingEnabled() override { return false; }
    void SetAdvertiserTrackingEnabled(bool) override {}
    void SetupSoundModeDetector() override;
    void StartListeningSoundModeChange() override;
    void StopListeningSoundModeChange() override;
    std::string GetSoundMode() override;
    bool NeedRequestAuthorizationTracking() override { return false; }
    void RequestAuthorizationTracking() override {}
    AuthorizationTrackingStatus GetAuthorizationTrackingStatus() override {
        return AuthorizationTrackingStatus::AUTHORIZED;
    }
    void SkAdNetworkUpdateConversionValue(int) override {}
    void SkAdNetworkRegisterAppForNetworkAttribution() override {}
    void CorvaneAdguard_Initialize(const std::string& uid, const std::string& token,
                                   bool hasCallback) override;

private:
    /// The toast and its text, shared with the tasks posted to the UI thread (which outlive no JVM).
    struct ToastState {
        std::mutex mutex;
        std::string text;
        JniGlobal toast;  // touched on the UI thread only
    };

    jobject DeviceFacts(JNIEnv* env);
    std::string CallDeviceFact(const char* method);
    void CallDetector(const char* method);
    static void ShowToastNow(JNIEnv* env, ToastState& state, jobject applicationContext);

    std::shared_ptr<AndroidContext> context;
    JniGlobal deviceFacts;
    JniGlobal soundModeDetector;
    std::shared_ptr<ToastState> toastState = std::make_shared<ToastState>();
};

}  // namespace Corvane
