// JNI helpers for the Android bridge: scoped local and global references, the thread's JNIEnv, pending
// exceptions taken and logged, and strings converted between UTF-8 and Java's UTF-16.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Corvane {

/// A local reference deleted when the holder goes. Lives on one thread, inside one native call.
template <typename T = jobject>
class JniLocal {
public:
    JniLocal() = default;
    JniLocal(JNIEnv* env, T ref) : env(env), ref(ref) {}
    JniLocal(const JniLocal&) = delete;
    JniLocal& operator=(const JniLocal&) = delete;
    JniLocal(JniLocal&& other) noexcept : env(other.env), ref(std::exchange(other.ref, nullptr)) {}
    JniLocal& operator=(JniLocal&& other) noexcept {
        if (this != &other) {
            Reset();
            env = other.env;
            ref = std::exchange(other.ref, nullptr);
        }
        return *this;
    }
    ~JniLocal() { Reset(); }

    T Get() const { return ref; }
    explicit operator bool() const { return ref != nullptr; }
    void Reset() {
        if (ref) env->DeleteLocalRef(ref);
        ref = nullptr;
    }

private:
    JNIEnv* env = nullptr;
    T ref = nullptr;
};

/// The calling thread's JNIEnv, attaching the thread for the scope's lifetime when it was not attached.
class JniThreadEnv {
public:
    explicit JniThreadEnv(JavaVM* vm);
    JniThreadEnv(const JniThreadEnv&) = delete;
    JniThreadEnv& operator=(const JniThreadEnv&) = delete;
    ~JniThreadEnv();
    /// nullptr when the thread could not be attached (logged).
    JNIEnv* Get() const { return env; }

private:
    JavaVM* vm;
    JNIEnv* env = nullptr;
    bool attachedHere = false;
};

/// A global reference, deleted (from whichever thread drops it) through its virtual machine.
class JniGlobal {
public:
    JniGlobal() = default;
    /// Makes a global reference to `local` (which stays the caller's); empty for nullptr.
    JniGlobal(JNIEnv* env, jobject local);
    JniGlobal(const JniGlobal&) = delete;
    JniGlobal& operator=(const JniGlobal&) = delete;
    JniGlobal(JniGlobal&& other) noexcept
        : vm(std::exchange(other.vm, nullptr)), ref(std::exchange(other.ref, nullptr)) {}
    JniGlobal& operator=(JniGlobal&& other) noexcept;
    ~JniGlobal() { Reset(); }

    jobject Get() const { return ref; }
    explicit operator bool() const { return ref != nullptr; }
    void Reset();

private:
    JavaVM* vm = nullptr;
    jobject ref = nullptr;
};

/// When an exception is pending: clears it and returns its message (its getMessage(), else its
/// toString()); nullopt when none is pending. Every JNI call that can throw is followed by this or by
/// JniFailed, so no later JNI call runs with an exception pending.
std::optional<std::string> JniTakeException(JNIEnv* env);
/// Clears a pending exception, logging `what` with its message as an error; true when there was one.
bool JniFailed(JNIEnv* env, std::string_view what);

/// A new Java string of the UTF-8 `text` (made from UTF-16, so characters beyond the BMP survive;
/// malformed bytes become U+FFFD). Empty on failure (logged).
JniLocal<jstring> JniString(JNIEnv* env, std::string_view text);
/// The UTF-8 text of a Java string; "" for null.
std::string JniToUtf8(JNIEnv* env, jstring text);

/// A framework class by its JNI name ("android/content/Intent"); empty on failure (logged).
JniLocal<jclass> JniFindClass(JNIEnv* env, const char* name);
/// A method of `type` (static when `isStatic`); nullptr on failure (logged).
jmethodID JniMethod(JNIEnv* env, jclass type, const char* name, const char* signature, bool isStatic = false);

/// A class of the application (ours, the maker's library, the vendors' SDKs), loaded through the class
/// loader of `context`, which finds them from any thread; `name` is dotted ("com.example.Name").
JniLocal<jclass> JniLoadAppClass(JNIEnv* env, jobject context, const char* name);
/// The value of a static String field, e.g. Intent.EXTRA_TEXT; empty on failure (logged).
JniLocal<jstring> JniStaticString(JNIEnv* env, jclass type, const char* field);

}  // namespace Corvane
