// AndroidContext: the Java virtual machine and the current activity that the Android bridges call into.
#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <mutex>

#include "game/services/android/jni_support.h"

namespace Corvane {

/// Shared (std::shared_ptr) by the bridges and the tasks they post to the UI thread; safe from any thread.
/// The activity and its application context are asked for once, on first use, and kept as global
/// references until the context goes.
class AndroidContext {
public:
    /// `activity` gives a new local reference to the current activity (nullptr when there is none).
    AndroidContext(JavaVM* vm, std::function<jobject(JNIEnv*)> activity);
#ifdef __ANDROID__
    /// The virtual machine and activity of SDL's Android front end.
    static std::shared_ptr<AndroidContext> FromSDL();
#endif

    JavaVM* VM() const {
        return vm;
    }
    /// The current activity; nullptr when there is none (logged).
    jobject Activity(JNIEnv* env);
    /// The activity's application context; nullptr when there is none (logged).
    jobject ApplicationContext(JNIEnv* env);

private:
    JavaVM* vm;
    std::function<jobject(JNIEnv*)> activitySource;
    std::mutex mutex;
    JniGlobal activity;
    JniGlobal applicationContext;
};

}  // namespace Corvane
