// JvmFixture: starts the JVM once for the process and checks after every test that JNI checking found
// nothing to warn about (a pending exception ignored, a local reference table overflowing).
#include "tests/game/services/android/jvm_fixture.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/core/log.h"
#include "game/services/android/jni_support.h"

namespace {

std::mutex outputMutex;
std::string jvmOutput;

// The JVM's own messages (JNI checking's warnings among them) land here as well as on stderr.
jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char buffer[4096];
    int written = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    {
        std::lock_guard lock(outputMutex);
        jvmOutput += buffer;
    }
    std::fputs(buffer, stream);
    return written;
}

JavaVM* TheJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + OSTRILON_ANDROID_TEST_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return made;
    }();
    return vm;
}

}  // namespace

// The JVM handles SIGSEGV itself (implicit null checks, safepoint polls), and what it allocates lives
// until the process ends: its leaks are not the bridge's.
// The sanitizers' runtimes look these two names up, so they cannot follow the project's naming.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet."
           "so\n";
}

void JvmFixture::SetUp() {
    JavaVM* vm = TheJvm();
    ASSERT_NE(vm, nullptr) << "the JVM did not start";
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    jclass calls = CallsClass();
    env->CallStaticVoidMethod(calls, env->GetStaticMethodID(calls, "reset", "()V"));
    ASSERT_FALSE(env->ExceptionCheck());
    jclass activityType = env->FindClass("android/app/Activity");
    ASSERT_NE(activityType, nullptr);
    jobject activity = env->NewObject(activityType, env->GetMethodID(activityType, "<init>", "()V"));
    ASSERT_FALSE(env->ExceptionCheck());
    // The source hands out a new local reference each time, as SDL_AndroidGetActivity does.
    auto global = std::make_shared<Corvane::JniGlobal>(env, activity);
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(activityType);
    context = std::make_shared<Corvane::AndroidContext>(
        vm, [global](JNIEnv* e) { return e->NewLocalRef(global->Get()); });
    engine::Log::ClearRecent();
    std::lock_guard lock(outputMutex);
    jvmOutput.clear();
}

void JvmFixture::TearDown() {
    if (!env) return;
    AwaitUiThread();
    EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    env->ExceptionClear();
    context.reset();
    std::lock_guard lock(outputMutex);
    EXPECT_EQ(jvmOutput.find("WARNING"), std::string::npos) << jvmOutput;
}

jclass JvmFixture::CallsClass() {
    static jclass calls = static_cast<jclass>(env->NewGlobalRef(env->FindClass("doubles/Calls")));
    return calls;
}

std::string JvmFixture::Calls() {
    jclass calls = CallsClass();
    auto text = static_cast<jstring>(
        env->CallStaticObjectMethod(calls, env->GetStaticMethodID(calls, "take", "()Ljava/lang/String;")));
    if (env->ExceptionCheck()) return "(Calls.take threw)";
    std::string taken = Corvane::JniToUtf8(env, text);
    env->DeleteLocalRef(text);
    return taken;
}

void JvmFixture::Fail(const char* name) {
    jclass calls = CallsClass();
    jstring text = env->NewStringUTF(name);
    env->CallStaticVoidMethod(calls, env->GetStaticMethodID(calls, "fail", "(Ljava/lang/String;)V"), text);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(text);
}

void JvmFixture::AwaitUiThread() {
    jclass activityType = env->FindClass("android/app/Activity");
    jboolean done = env->CallStaticBooleanMethod(
        activityType, env->GetStaticMethodID(activityType, "awaitUiThread", "()Z"));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(activityType);
    EXPECT_TRUE(done) << "the UI thread did not finish its tasks";
}

std::string JvmFixture::RecentLog() {
    std::string joined;
    for (const std::string& line : engine::Log::Recent(200))
        joined += line + "\n";
    return joined;
}
