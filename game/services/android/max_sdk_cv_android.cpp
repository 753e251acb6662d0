// MaxSdkCVAndroid: the ten advertising operations as static calls on the app's Java MAX bridge.
#include "game/services/android/max_sdk_cv_android.h"

#include <vector>

#include "game/services/android/jni_support.h"

namespace Corvane {

namespace {
constexpr const char* ONE_STRING = "(Ljava/lang/String;)V";
constexpr const char* SHOW = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

void MaxSdkCVAndroid::CallVoid(const char* method, const char* signature,
                               std::initializer_list<const std::string*> args, bool withActivity) {
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    jobject activity = env ? context->Activity(env) : nullptr;
    if (!activity) return;
    JniLocal<jclass> bridge = JniLoadAppClass(env, activity, BRIDGE_CLASS);
    jmethodID call = JniMethod(env, bridge.Get(), method, signature, true);
    if (!call) return;
    std::vector<JniLocal<jstring>> texts;
    std::vector<jvalue> values;
    if (withActivity) values.push_back(jvalue{.l = activity});
    for (const std::string* arg : args) {
        jvalue value{.l = nullptr};
        if (arg) {
            texts.push_back(JniString(env, *arg));
            if (!texts.back()) return;
            value.l = texts.back().Get();
        }
        values.push_back(value);
    }
    env->CallStaticVoidMethodA(bridge.Get(), call, values.data());
    JniFailed(env, std::string("MaxSdkBridge.") + method);
}

void MaxSdkCVAndroid::SetSdkKey(const std::string& sdkKey) {
    CallVoid("setSdkKey", ONE_STRING, {&sdkKey});
}

void MaxSdkCVAndroid::InitializeSdk(const std::string& adUnitIds) {
    CallVoid("initializeSdk", "(Landroid/app/Activity;Ljava/lang/String;)V", {&adUnitIds}, true);
}

void MaxSdkCVAndroid::HideBanner(const std::string& adUnit) {
    CallVoid("hideBanner", ONE_STRING, {&adUnit});
}

void MaxSdkCVAndroid::CreateBanner(const std::string& adUnit, const std::string& position) {
    CallVoid("createBanner", "(Ljava/lang/String;Ljava/lang/String;)V", {&adUnit, &position});
}

void MaxSdkCVAndroid::ShowBanner(const std::string& adUnit) {
    CallVoid("showBanner", ONE_STRING, {&adUnit});
}

void MaxSdkCVAndroid::LoadInterstitial(const std::string& adUnit) {
    CallVoid("loadInterstitial", ONE_STRING, {&adUnit});
}

bool MaxSdkCVAndroid::IsInterstitialReady(const std::string& adUnit) {
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    jobject activity = env ? context->Activity(env) : nullptr;
    if (!activity) return false;
    JniLocal<jclass> bridge = JniLoadAppClass(env, activity, BRIDGE_CLASS);
    jmethodID call = JniMethod(env, bridge.Get(), "isInterstitialReady", "(Ljava/lang/String;)Z", true);
    JniLocal<jstring> unit = JniString(env, adUnit);
    if (!call || !unit) return false;
    jboolean ready = env->CallStaticBooleanMethod(bridge.Get(), call, unit.Get());
    if (JniFailed(env, "MaxSdkBridge.isInterstitialReady")) return false;
    return ready == JNI_TRUE;
}

void MaxSdkCVAndroid::ShowInterstitial(const std::string& adUnit) {
    CallVoid("showInterstitial", SHOW, {&adUnit, nullptr, nullptr});
}

void MaxSdkCVAndroid::LoadRewardedAd(const std::string& adUnit) {
    CallVoid("loadRewardedAd", ONE_STRING, {&adUnit});
}

void MaxSdkCVAndroid::ShowRewardedAd(const std::string& adUnit) {
    CallVoid("showRewardedAd", SHOW, {&adUnit, nullptr, nullptr});
}

}  // namespace Corvane
