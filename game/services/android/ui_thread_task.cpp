// UiThreadTask: runs native work on the activity's UI thread through the Java class NativeTask.
#include "game/services/android/ui_thread_task.h"

#include <memory>
#include <mutex>

#include "game/services/android/jni_support.h"
#include "game/services/logger.h"

namespace Corvane {

namespace {

using Work = std::function<void(JNIEnv*)>;

// NativeTask.nativeRun(long): the handle is the Work that Post allocated; it runs once and is freed.
void JNICALL RunNativeTask(JNIEnv* env, jclass, jlong handle) {
    std::unique_ptr<Work> work(reinterpret_cast<Work*>(static_cast<intptr_t>(handle)));
    if (!work) return;
    (*work)(env);
    // An exception left by the work would unwind the UI thread's looper and end the app.
    JniFailed(env, "a task on the UI thread");
}

bool RegisterOnce(JNIEnv* env, jclass type) {
    static std::mutex mutex;
    static bool registered = false;
    std::lock_guard lock(mutex);
    if (registered) return true;
    static const JNINativeMethod METHODS[] = {
        {const_cast<char*>("nativeRun"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&RunNativeTask)}};
    env->RegisterNatives(type, METHODS, 1);
    registered = !JniFailed(env, "registering NativeTask.nativeRun");
    return registered;
}

}  // namespace

bool UiThreadTask::Post(JNIEnv* env, jobject activity, std::function<void(JNIEnv*)> work) {
    if (!activity) return false;
    JniLocal<jclass> taskType = JniLoadAppClass(env, activity, JAVA_CLASS);
    if (!taskType || !RegisterOnce(env, taskType.Get())) return false;
    jmethodID make = env->GetMethodID(taskType.Get(), "<init>", "(J)V");
    if (JniFailed(env, "finding the NativeTask constructor")) return false;
    auto handle = std::make_unique<Work>(std::move(work));
    JniLocal<jobject> task(env, env->NewObject(taskType.Get(), make,
                                               static_cast<jlong>(reinterpret_cast<intptr_t>(handle.get()))));
    if (JniFailed(env, "making a NativeTask") || !task) return false;
    JniLocal<jclass> activityType(env, env->FindClass("android/app/Activity"));
    if (JniFailed(env, "finding android.app.Activity")) return false;
    jmethodID runOnUiThread =
        env->GetMethodID(activityType.Get(), "runOnUiThread", "(Ljava/lang/Runnable;)V");
    if (JniFailed(env, "finding Activity.runOnUiThread")) return false;
    // From here the task owns the work: it frees it when it runs.
    Work* posted = handle.release();
    env->CallVoidMethod(activity, runOnUiThread, task.Get());
    if (JniFailed(env, "posting to the UI thread")) {
        // runOnUiThread threw before queueing the task, so it never runs: free the work here.
        delete posted;
        return false;
    }
    return true;
}

}  // namespace Corvane
