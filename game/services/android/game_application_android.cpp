// GameApplicationAndroid: device facts, installed apps, toasts, the sound-mode detector and the ad guard
// through JNI (sharing is in share_intent.cpp, the attribution component in tenjin_android.cpp).
#include "game/services/android/game_application_android.h"

#include "game/services/android/share_intent.h"
#include "game/services/android/tenjin_android.h"
#include "game/services/android/ui_thread_task.h"
#include "game/services/logger.h"

namespace Corvane {

namespace {
constexpr std::string_view TAG = "[Android]";
}

GameApplicationAndroid::GameApplicationAndroid(std::shared_ptr<AndroidContext> context)
    : context(std::move(context)) {}

GameApplicationAndroid::~GameApplicationAndroid() = default;

engine::Component* GameApplicationAndroid::Tenjin_CreateComponent(engine::GameObject& owner) {
    return TenjinAndroid::Attach(owner, context);
}

void GameApplicationAndroid::ShareMultiple(const std::string& body,
                                           const std::optional<std::vector<std::string>>& filePaths,
                                           const std::string& url, const std::string& subject,
                                           const std::string& mimeType, bool chooser,
                                           const std::string& chooserText) {
    JniThreadEnv env(context->VM());
    if (!env.Get()) return;
    ShareIntent::Start(env.Get(), *context, {body, filePaths, url, subject, mimeType, chooser, chooserText});
}

bool GameApplicationAndroid::IsAppInstalled(const std::string& bundleID) {
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    jobject appContext = env ? context->ApplicationContext(env) : nullptr;
    if (!appContext) return false;
    JniLocal<jclass> contextType = JniFindClass(env, "android/content/Context");
    jmethodID getPackageManager =
        JniMethod(env, contextType.Get(), "getPackageManager", "()Landroid/content/pm/PackageManager;");
    JniLocal<jclass> managerType = JniFindClass(env, "android/content/pm/PackageManager");
    jmethodID getLaunchIntent = JniMethod(env, managerType.Get(), "getLaunchIntentForPackage",
                                          "(Ljava/lang/String;)Landroid/content/Intent;");
    JniLocal<jstring> package = JniString(env, bundleID);
    if (!getPackageManager || !getLaunchIntent || !package) return false;
    JniLocal<jobject> manager(env, env->CallObjectMethod(appContext, getPackageManager));
    if (auto message = JniTakeException(env)) {
        Logger::Warning("exception" + *message, TAG);
        return false;
    }
    if (!manager) return false;
    JniLocal<jobject> launch(env, env->CallObjectMethod(manager.Get(), getLaunchIntent, package.Get()));
    if (auto message = JniTakeException(env)) {
        Logger::Warning("exception" + *message, TAG);
        return false;
    }
    return static_cast<bool>(launch);
}

jobject GameApplicationAndroid::DeviceFacts(JNIEnv* env) {
    if (deviceFacts) return deviceFacts.Get();
    jobject activity = context->Activity(env);
    if (!activity) return nullptr;
    JniLocal<jclass> type = JniLoadAppClass(env, activity, DEVICE_FACTS_CLASS);
    jmethodID make = JniMethod(env, type.Get(), "<init>", "()V");
    if (!make) return nullptr;
    JniLocal<jobject> made(env, env->NewObject(type.Get(), make));
    if (JniFailed(env, "making AndroidSDK") || !made) return nullptr;
    deviceFacts = JniGlobal(env, made.Get());
    return deviceFacts.Get();
}

// Calls `method`(Context) → String of the device-facts object with the application context.
std::string GameApplicationAndroid::CallDeviceFact(const char* method) {
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    jobject appContext = env ? context->ApplicationContext(env) : nullptr;
    jobject facts = appContext ? DeviceFacts(env) : nullptr;
    if (!facts) return {};
    JniLocal<jclass> type(env, env->GetObjectClass(facts));
    jmethodID call = JniMethod(env, type.Get(), method, "(Landroid/content/Context;)Ljava/lang/String;");
    if (!call) return {};
    JniLocal<jstring> answer(env, static_cast<jstring>(env->CallObjectMethod(facts, call, appContext)));
    if (JniFailed(env, std::string("AndroidSDK.") + method)) return {};
    return JniToUtf8(env, answer.Get());
}

std::string GameApplicationAndroid::GetCountryCode() {
    return CallDeviceFact("GetCountryCode");
}

std::string GameApplicationAndroid::GetAdvertisingIdentifier() {
    return CallDeviceFact("GetAdvertisingId");
}

void GameApplicationAndroid::ShowToast(const std::string& message) {
    {
        std::lock_guard lock(toastState->mutex);
        toastState->text = message;
    }
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    jobject activity = env ? context->Activity(env) : nullptr;
    jobject appContext = activity ? context->ApplicationContext(env) : nullptr;
    if (!appContext) return;
    // The task keeps the state and the context alive, so a toast posted just before the bridge goes
    // still finds them.
    UiThreadTask::Post(env, activity, [state = toastState, keep = context, appContext](JNIEnv* uiEnv) {
        ShowToastNow(uiEnv, *state, appContext);
    });
}

// On the UI thread: the first toast is made with the text, later ones reuse it with the new text.
void GameApplicationAndroid::ShowToastNow(JNIEnv* env, ToastState& state, jobject appContext) {
    Logger::Info("Running on UI thread", TAG);
    std::string text;
    {
        std::lock_guard lock(state.mutex);
        text = state.text;
    }
    JniLocal<jclass> toastType = JniFindClass(env, "android/widget/Toast");
    JniLocal<jstring> message = JniString(env, text);
    if (!toastType || !message) return;
    if (!state.toast) {
        jmethodID makeText =
            JniMethod(env, toastType.Get(), "makeText",
                      "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;", true);
        jfieldID shortField = env->GetStaticFieldID(toastType.Get(), "LENGTH_SHORT", "I");
        if (!makeText || JniFailed(env, "finding Toast.LENGTH_SHORT")) return;
        jint duration = env->GetStaticIntField(toastType.Get(), shortField);
        JniLocal<jobject> made(
            env, env->CallStaticObjectMethod(toastType.Get(), makeText, appContext, message.Get(), duration));
        if (JniFailed(env, "Toast.makeText") || !made) return;
        state.toast = JniGlobal(env, made.Get());
    } else {
        jmethodID setText = JniMethod(env, toastType.Get(), "setText", "(Ljava/lang/CharSequence;)V");
        if (!setText) return;
        env->CallVoidMethod(state.toast.Get(), setText, message.Get());
        if (JniFailed(env, "Toast.setText")) return;
    }
    jmethodID show = JniMethod(env, toastType.Get(), "show", "()V");
    if (!show) return;
    env->CallVoidMethod(state.toast.Get(), show);
    JniFailed(env, "Toast.show");
}

void GameApplicationAndroid::SetupSoundModeDetector() {
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    jobject appContext = env ? context->ApplicationContext(env) : nullptr;
    if (!appContext || soundModeDetector) return;
    JniLocal<jclass> type = JniLoadAppClass(env, appContext, SOUND_MODE_CLASS);
    jmethodID make = JniMethod(env, type.Get(), "<init>", "()V");
    jmethodID setup = JniMethod(env, type.Get(), "Setup", "(Landroid/content/Context;)V");
    if (!make || !setup) return;
    JniLocal<jobject> detector(env, env->NewObject(type.Get(), make));
    if (JniFailed(env, "making MuteDetector") || !detector) return;
    env->CallVoidMethod(detector.Get(), setup, appContext);
    if (JniFailed(env, "MuteDetector.Setup")) return;
    soundModeDetector = JniGlobal(env, detector.Get());
}

// Calls the no-argument, void `method` of the detector, when there is one.
void GameApplicationAndroid::CallDetector(const char* method) {
    if (!soundModeDetector) return;
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    if (!env) return;
    JniLocal<jclass> type(env, env->GetObjectClass(soundModeDetector.Get()));
    jmethodID call = JniMethod(env, type.Get(), method, "()V");
    if (!call) return;
    env->CallVoidMethod(soundModeDetector.Get(), call);
    JniFailed(env, std::string("MuteDetector.") + method);
}

void GameApplicationAndroid::StartListeningSoundModeChange() {
    CallDetector("StartListening");
}

void GameApplicationAndroid::StopListeningSoundModeChange() {
    CallDetector("StopListening");
}

std::string GameApplicationAndroid::GetSoundMode() {
    if (!soundModeDetector) return {};
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    if (!env) return {};
    JniLocal<jclass> type(env, env->GetObjectClass(soundModeDetector.Get()));
    jmethodID get = JniMethod(env, type.Get(), "GetSoundMode", "()Ljava/lang/String;");
    if (!get) return {};
    JniLocal<jstring> mode(env, static_cast<jstring>(env->CallObjectMethod(soundModeDetector.Get(), get)));
    if (JniFailed(env, "MuteDetector.GetSoundMode")) return {};
    return JniToUtf8(env, mode.Get());
}

void GameApplicationAndroid::CorvaneAdguard_Initialize(const std::string& uid, const std::string& token,
                                                       bool hasCallback) {
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    jobject activity = env ? context->Activity(env) : nullptr;
    if (!activity) return;
    JniLocal<jclass> type = JniLoadAppClass(env, activity, AD_GUARD_CLASS);
    jmethodID initialize = JniMethod(env, type.Get(), "initialize",
                                     "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;Z)V", true);
    JniLocal<jstring> uidText = JniString(env, uid);
    JniLocal<jstring> tokenText = JniString(env, token);
    if (!initialize || !uidText || !tokenText) return;
    env->CallStaticVoidMethod(type.Get(), initialize, activity, uidText.Get(), tokenText.Get(),
                              static_cast<jboolean>(hasCallback ? JNI_TRUE : JNI_FALSE));
    JniFailed(env, "CorvaneAdguard.initialize");
}

}  // namespace Corvane
