// TenjinAndroid: the attribution component, calling the Tenjin Android SDK through JNI.
#include "game/services/android/tenjin_android.h"

#include "engine/core/game_object.h"
#include "game/services/android/jni_support.h"

namespace Corvane {

TenjinAndroid* TenjinAndroid::Attach(engine::GameObject& owner, std::shared_ptr<AndroidContext> context) {
    return owner.AddComponent<TenjinAndroid>(std::move(context));
}

bool TenjinAndroid::Connect(const std::string& apiKey) {
    JniThreadEnv scope(context->VM());
    JNIEnv* env = scope.Get();
    jobject appContext = env ? context->ApplicationContext(env) : nullptr;
    if (!appContext) return false;
    JniLocal<jclass> type = JniLoadAppClass(env, appContext, SDK_CLASS);
    jmethodID getInstance =
        JniMethod(env, type.Get(), "getInstance",
                  "(Landroid/content/Context;Ljava/lang/String;)Lcom/tenjin/android/TenjinSDK;", true);
    jmethodID connect = JniMethod(env, type.Get(), "connect", "()V");
    JniLocal<jstring> key = JniString(env, apiKey);
    if (!getInstance || !connect || !key) return false;
    JniLocal<jobject> sdk(env, env->CallStaticObjectMethod(type.Get(), getInstance, appContext, key.Get()));
    if (JniFailed(env, "TenjinSDK.getInstance") || !sdk) return false;
    env->CallVoidMethod(sdk.Get(), connect);
    return !JniFailed(env, "TenjinSDK.connect");
}

}  // namespace Corvane
