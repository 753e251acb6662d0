// AndroidContext: the Java virtual machine and the activity the bridges call, found once and kept.
#include "game/services/android/android_context.h"

#include "game/services/logger.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace Corvane {

AndroidContext::AndroidContext(JavaVM* vm, std::function<jobject(JNIEnv*)> activity)
    : vm(vm), activitySource(std::move(activity)) {}

#ifdef __ANDROID__
std::shared_ptr<AndroidContext> AndroidContext::FromSDL() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    return std::make_shared<AndroidContext>(
        vm, [](JNIEnv*) { return static_cast<jobject>(SDL_AndroidGetActivity()); });
}
#endif

jobject AndroidContext::Activity(JNIEnv* env) {
    std::lock_guard lock(mutex);
    if (!activity) {
        JniLocal<jobject> current(env, activitySource ? activitySource(env) : nullptr);
        if (JniFailed(env, "getting the current activity") || !current) {
            Logger::Error("there is no current activity", "[Android]");
            return nullptr;
        }
        activity = JniGlobal(env, current.Get());
    }
    return activity.Get();
}

jobject AndroidContext::ApplicationContext(JNIEnv* env) {
    jobject current = Activity(env);
    std::lock_guard lock(mutex);
    if (!applicationContext && current) {
        JniLocal<jclass> type(env, env->FindClass("android/content/Context"));
        if (JniFailed(env, "finding android.content.Context")) return nullptr;
        jmethodID get = env->GetMethodID(type.Get(), "getApplicationContext", "()Landroid/content/Context;");
        if (JniFailed(env, "finding Context.getApplicationContext")) return nullptr;
        JniLocal<jobject> made(env, env->CallObjectMethod(current, get));
        if (JniFailed(env, "getting the application context") || !made) return nullptr;
        applicationContext = JniGlobal(env, made.Get());
    }
    return applicationContext.Get();
}

}  // namespace Corvane
