// TenjinAndroid: the attribution SDK's component, which connects the app to Tenjin through its Android SDK.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/services/android/android_context.h"

namespace engine {
class GameObject;
}

namespace Corvane {

/// Owned by its object; main thread only.
class TenjinAndroid : public engine::Component {
public:
    static constexpr const char* SDK_CLASS = "com.tenjin.android.TenjinSDK";

    /// Adds the component to `owner` and returns it.
    static TenjinAndroid* Attach(engine::GameObject& owner, std::shared_ptr<AndroidContext> context);
    explicit TenjinAndroid(std::shared_ptr<AndroidContext> context) : context(std::move(context)) {}

    /// Reports this start to Tenjin under the app's `apiKey`: TenjinSDK.getInstance(context,
    /// apiKey).connect(). False when the SDK is missing or threw (logged).
    bool Connect(const std::string& apiKey);

private:
    std::shared_ptr<AndroidContext> context;
};

}  // namespace Corvane
