// GameApplicationImpl: the application services' platform bridge, one implementation per platform.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/services/ui_feedback_type.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Corvane {

/// The values GetAuthorizationTrackingStatus answers.
enum class AuthorizationTrackingStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

/// What the services ask of the device, in slot order. An implementation is owned by whoever created it
/// (the services or a test) and is called from the game's main thread.
class GameApplicationImpl {
public:
    virtual ~GameApplicationImpl() = default;

    /// Attaches the attribution SDK's component to `owner` (which owns it) and returns it; nullptr when the
    /// platform has none.
    virtual engine::Component* Tenjin_CreateComponent(engine::GameObject& owner) = 0;
    /// Offers `body` with `subject` and either the files `filePaths` or the address `url` (empty: none) to
    /// other apps; through the system's chooser titled `chooserText` when `chooser` is true.
    virtual void ShareMultiple(const std::string& body,
                               const std::optional<std::vector<std::string>>& filePaths,
                               const std::string& url, const std::string& subject,
                               const std::string& mimeType, bool chooser, const std::string& chooserText) = 0;
    virtual void GenerateHapticFeedback(UIFeedbackType kind) = 0;
    /// True when the app with the package or bundle id `bundleID` can be launched.
    virtual bool IsAppInstalled(const std::string& bundleID) = 0;
    virtual std::string GetCountryCode() = 0;
    virtual bool IsOtherAudioSourcesPlaying() = 0;
    /// Shows `message` briefly over the game.
    virtual void ShowToast(const std::string& message) = 0;
    virtual void ShowReview() = 0;
    virtual std::string GetAdvertisingIdentifier() = 0;
    virtual bool IsAdvertisingTrackingEnabled() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool on) = 0;
    virtual void SetupSoundModeDetector() = 0;
    virtual void StartListeningSoundModeChange() = 0;
    virtual void StopListeningSoundModeChange() = 0;
    /// The ringer mode the detector last saw; "" before SetupSoundModeDetector.
    virtual std::string GetSoundMode() = 0;
    virtual bool NeedRequestAuthorizationTracking() = 0;
    virtual void RequestAuthorizationTracking() = 0;
    virtual AuthorizationTrackingStatus GetAuthorizationTrackingStatus() = 0;
    virtual void SkAdNetworkUpdateConversionValue(int value) = 0;
    virtual void SkAdNetworkRegisterAppForNetworkAttribution() = 0;
    virtual void CorvaneAdguard_Initialize(const std::string& uid, const std::string& token,
                                           bool hasCallback) = 0;

    /// Shares one file (`filePath`; empty: none) through ShareMultiple.
    void Share(const std::string& body, const std::string& filePath, const std::string& url,
               const std::string& subject, const std::string& mimeType, bool chooser,
               const std::string& chooserText) {
        std::optional<std::vector<std::string>> files;
        if (!filePath.empty()) files = std::vector<std::string>{filePath};
        ShareMultiple(body, files, url, subject, mimeType, chooser, chooserText);
    }
};

}  // namespace Corvane
