// UiThreadTask: runs native work on the activity's UI thread through a Java Runnable (NativeTask).
#pragma once

#include <jni.h>

#include <functional>

namespace Corvane {

class UiThreadTask {
public:
    /// The Java class, in the application, whose Runnable calls back into the game.
    static constexpr const char* JAVA_CLASS = "com.corvane.ostrilon.NativeTask";

    /// Hands `work` to `activity`'s runOnUiThread; it runs once there with that thread's JNIEnv and must
    /// leave no exception pending. False when it could not be posted (logged; `work` never runs).
    static bool Post(JNIEnv* env, jobject activity, std::function<void(JNIEnv*)> work);
};

}  // namespace Corvane
