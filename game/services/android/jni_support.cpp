// JNI helpers for the Android bridge: references, the thread's JNIEnv, exceptions and UTF-16 strings.
#include "game/services/android/jni_support.h"

#include <vector>

#include "game/services/logger.h"

namespace Corvane {

namespace {

constexpr std::string_view TAG = "[Android]";
constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one UTF-8 sequence at `i` (advancing it); malformed, overlong or surrogate input gives U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF5) return REPLACEMENT;
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return REPLACEMENT;
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    static constexpr char32_t MINIMUM[] = {0, 0x80, 0x800, 0x10000};
    if (code < MINIMUM[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return REPLACEMENT;
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Calls a no-argument String method of `object`; nullopt when it threw or answered null.
std::optional<std::string> CallStringMethod(JNIEnv* env, jobject object, const char* name) {
    JniLocal<jclass> type(env, env->GetObjectClass(object));
    jmethodID method = env->GetMethodID(type.Get(), name, "()Ljava/lang/String;");
    if (!method) {
        env->ExceptionClear();
        return std::nullopt;
    }
    JniLocal<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(object, method)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    return JniToUtf8(env, text.Get());
}

// The NDK's jni.h takes JNIEnv** where the JDK's takes void**.
bool Attach(JavaVM* vm, JNIEnv*& env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(&env, nullptr) == JNI_OK;
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK;
#endif
}

}  // namespace

JniThreadEnv::JniThreadEnv(JavaVM* vm) : vm(vm) {
    void* found = nullptr;
    jint state = vm->GetEnv(&found, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        env = static_cast<JNIEnv*>(found);
    } else if (state == JNI_EDETACHED && Attach(vm, env)) {
        attachedHere = true;
    } else {
        env = nullptr;
        Logger::Error("cannot attach this thread to the Java virtual machine", TAG);
    }
}

JniThreadEnv::~JniThreadEnv() {
    if (attachedHere) vm->DetachCurrentThread();
}

JniGlobal::JniGlobal(JNIEnv* env, jobject local) {
    if (!local) return;
    env->GetJavaVM(&vm);
    ref = env->NewGlobalRef(local);
}

JniGlobal& JniGlobal::operator=(JniGlobal&& other) noexcept {
    if (this != &other) {
        Reset();
        vm = std::exchange(other.vm, nullptr);
        ref = std::exchange(other.ref, nullptr);
    }
    return *this;
}

void JniGlobal::Reset() {
    if (ref) {
        JniThreadEnv env(vm);
        if (env.Get()) env.Get()->DeleteGlobalRef(ref);
    }
    ref = nullptr;
}

std::optional<std::string> JniTakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    JniLocal<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (!thrown) return std::string();
    if (auto message = CallStringMethod(env, thrown.Get(), "getMessage")) return message;
    return CallStringMethod(env, thrown.Get(), "toString").value_or("");
}

bool JniFailed(JNIEnv* env, std::string_view what) {
    auto message = JniTakeException(env);
    if (!message) return false;
    Logger::Error(std::string(what) + ": " + *message, TAG);
    return true;
}

JniLocal<jstring> JniString(JNIEnv* env, std::string_view text) {
    std::vector<jchar> units;
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = DecodeUtf8(text, i);
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(code));
        }
    }
    JniLocal<jstring> made(env, env->NewString(units.data(), static_cast<jsize>(units.size())));
    if (JniFailed(env, "making a Java string")) return {};
    return made;
}

std::string JniToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = REPLACEMENT;  // an unpaired surrogate
        }
        AppendUtf8(out, code);
    }
    return out;
}

JniLocal<jclass> JniFindClass(JNIEnv* env, const char* name) {
    JniLocal<jclass> found(env, env->FindClass(name));
    if (JniFailed(env, std::string("finding the class ") + name)) return {};
    return found;
}

jmethodID JniMethod(JNIEnv* env, jclass type, const char* name, const char* signature, bool isStatic) {
    if (!type) return nullptr;
    jmethodID method =
        isStatic ? env->GetStaticMethodID(type, name, signature) : env->GetMethodID(type, name, signature);
    if (JniFailed(env, std::string("finding the method ") + name + signature)) return nullptr;
    return method;
}

JniLocal<jclass> JniLoadAppClass(JNIEnv* env, jobject context, const char* name) {
    JniLocal<jclass> contextType = JniFindClass(env, "android/content/Context");
    jmethodID getClassLoader =
        JniMethod(env, contextType.Get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (!getClassLoader) return {};
    JniLocal<jobject> loader(env, env->CallObjectMethod(context, getClassLoader));
    if (JniFailed(env, "getting the class loader") || !loader) return {};
    JniLocal<jclass> loaderType = JniFindClass(env, "java/lang/ClassLoader");
    jmethodID loadClass =
        JniMethod(env, loaderType.Get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (!loadClass) return {};
    JniLocal<jstring> className = JniString(env, name);
    if (!className) return {};
    JniLocal<jclass> found(
        env, static_cast<jclass>(env->CallObjectMethod(loader.Get(), loadClass, className.Get())));
    if (JniFailed(env, std::string("loading ") + name)) return {};
    return found;
}

JniLocal<jstring> JniStaticString(JNIEnv* env, jclass type, const char* field) {
    if (!type) return {};
    jfieldID id = env->GetStaticFieldID(type, field, "Ljava/lang/String;");
    if (JniFailed(env, std::string("finding the field ") + field)) return {};
    JniLocal<jstring> value(env, static_cast<jstring>(env->GetStaticObjectField(type, id)));
    if (JniFailed(env, std::string("reading the field ") + field)) return {};
    return value;
}

}  // namespace Corvane
