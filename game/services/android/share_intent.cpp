// ShareIntent: the ACTION_SEND intent with its extras, the list of file addresses, and the chooser.
#include "game/services/android/share_intent.h"

#include "game/services/android/game_application_android.h"
#include "game/services/android/jni_support.h"

namespace Corvane {

namespace {

constexpr const char* INTENT = "android/content/Intent";
constexpr const char* PUT_STRING = "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";
constexpr const char* FILE_PROVIDER = "androidx.core.content.FileProvider";

// Calls an Intent method that answers the intent itself, dropping that extra reference; false on failure.
template <typename... Args>
bool CallBuilder(JNIEnv* env, jobject intent, jmethodID method, const char* what, Args... args) {
    if (!method) return false;
    JniLocal<jobject> same(env, env->CallObjectMethod(intent, method, args...));
    return !JniFailed(env, what);
}

bool PutStringExtra(JNIEnv* env, jclass intentType, jobject intent, const char* field,
                    const std::string& value) {
    JniLocal<jstring> key = JniStaticString(env, intentType, field);
    JniLocal<jstring> text = JniString(env, value);
    if (!key || !text) return false;
    return CallBuilder(env, intent, JniMethod(env, intentType, "putExtra", PUT_STRING), "Intent.putExtra",
                       key.Get(), text.Get());
}

JniLocal<jobject> ParseUri(JNIEnv* env, const std::string& url) {
    JniLocal<jclass> uriType = JniFindClass(env, "android/net/Uri");
    jmethodID parse = JniMethod(env, uriType.Get(), "parse", "(Ljava/lang/String;)Landroid/net/Uri;", true);
    JniLocal<jstring> text = JniString(env, url);
    if (!parse || !text) return {};
    JniLocal<jobject> uri(env, env->CallStaticObjectMethod(uriType.Get(), parse, text.Get()));
    if (JniFailed(env, "Uri.parse")) return {};
    return uri;
}

// The list of the files' content addresses; empty when one cannot be made (logged), so nothing half is
// shared.
JniLocal<jobject> FileUris(JNIEnv* env, jobject appContext, const std::vector<std::string>& paths) {
    JniLocal<jclass> contextType = JniFindClass(env, "android/content/Context");
    jmethodID getPackageName = JniMethod(env, contextType.Get(), "getPackageName", "()Ljava/lang/String;");
    JniLocal<jclass> provider = JniLoadAppClass(env, appContext, FILE_PROVIDER);
    jmethodID getUri =
        JniMethod(env, provider.Get(), "getUriForFile",
                  "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;", true);
    JniLocal<jclass> fileType = JniFindClass(env, "java/io/File");
    jmethodID makeFile = JniMethod(env, fileType.Get(), "<init>", "(Ljava/lang/String;)V");
    JniLocal<jclass> listType = JniFindClass(env, "java/util/ArrayList");
    jmethodID makeList = JniMethod(env, listType.Get(), "<init>", "()V");
    jmethodID add = JniMethod(env, listType.Get(), "add", "(Ljava/lang/Object;)Z");
    if (!getPackageName || !getUri || !makeFile || !makeList || !add) return {};
    JniLocal<jstring> package(env, static_cast<jstring>(env->CallObjectMethod(appContext, getPackageName)));
    if (JniFailed(env, "Context.getPackageName")) return {};
    JniLocal<jstring> authority =
        JniString(env, JniToUtf8(env, package.Get()) + GameApplicationAndroid::FILE_PROVIDER_SUFFIX);
    JniLocal<jobject> list(env, env->NewObject(listType.Get(), makeList));
    if (!authority || JniFailed(env, "making an ArrayList")) return {};
    for (const std::string& path : paths) {
        // Each round's references go at its end, so a long list never fills the local reference table.
        JniLocal<jstring> pathText = JniString(env, path);
        if (!pathText) return {};
        JniLocal<jobject> file(env, env->NewObject(fileType.Get(), makeFile, pathText.Get()));
        if (JniFailed(env, "making a File")) return {};
        JniLocal<jobject> uri(env, env->CallStaticObjectMethod(provider.Get(), getUri, appContext,
                                                               authority.Get(), file.Get()));
        if (JniFailed(env, "FileProvider.getUriForFile for " + path)) return {};
        env->CallBooleanMethod(list.Get(), add, uri.Get());
        if (JniFailed(env, "ArrayList.add")) return {};
    }
    return list;
}

bool PutStreams(JNIEnv* env, jclass intentType, jobject intent, jobject appContext,
                const ShareIntent::Content& content) {
    if (content.url.empty() && !content.filePaths) return true;
    JniLocal<jstring> key = JniStaticString(env, intentType, "EXTRA_STREAM");
    if (!key) return false;
    if (!content.url.empty()) {
        JniLocal<jobject> uri = ParseUri(env, content.url);
        jmethodID put = JniMethod(env, intentType, "putExtra",
                                  "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;");
        if (!uri || !CallBuilder(env, intent, put, "Intent.putExtra", key.Get(), uri.Get())) return false;
    }
    if (!content.filePaths) return true;
    JniLocal<jobject> list = FileUris(env, appContext, *content.filePaths);
    jmethodID putList = JniMethod(env, intentType, "putParcelableArrayListExtra",
                                  "(Ljava/lang/String;Ljava/util/ArrayList;)Landroid/content/Intent;");
    jmethodID addFlags = JniMethod(env, intentType, "addFlags", "(I)Landroid/content/Intent;");
    jfieldID grantField = env->GetStaticFieldID(intentType, "FLAG_GRANT_READ_URI_PERMISSION", "I");
    if (!list || !putList || !addFlags || JniFailed(env, "finding Intent.FLAG_GRANT_READ_URI_PERMISSION"))
        return false;
    jint grant = env->GetStaticIntField(intentType, grantField);
    return CallBuilder(env, intent, putList, "Intent.putParcelableArrayListExtra", key.Get(), list.Get()) &&
           CallBuilder(env, intent, addFlags, "Intent.addFlags", grant);
}

// The intent with its type and text extras; empty on failure.
JniLocal<jobject> MakeIntent(JNIEnv* env, jclass intentType, const ShareIntent::Content& content) {
    JniLocal<jstring> action = JniStaticString(env, intentType, "ACTION_SEND");
    jmethodID make = JniMethod(env, intentType, "<init>", "(Ljava/lang/String;)V");
    JniLocal<jstring> mimeType = JniString(env, content.mimeType);
    if (!action || !make || !mimeType) return {};
    JniLocal<jobject> intent(env, env->NewObject(intentType, make, action.Get()));
    if (JniFailed(env, "making the share intent") || !intent) return {};
    jmethodID setType = JniMethod(env, intentType, "setType", "(Ljava/lang/String;)Landroid/content/Intent;");
    if (!CallBuilder(env, intent.Get(), setType, "Intent.setType", mimeType.Get()) ||
        !PutStringExtra(env, intentType, intent.Get(), "EXTRA_SUBJECT", content.subject) ||
        !PutStringExtra(env, intentType, intent.Get(), "EXTRA_TEXT", content.body)) {
        return {};
    }
    return intent;
}

}  // namespace

void ShareIntent::Start(JNIEnv* env, AndroidContext& context, const Content& content) {
    jobject activity = context.Activity(env);
    jobject appContext = activity ? context.ApplicationContext(env) : nullptr;
    if (!appContext) return;
    JniLocal<jclass> intentType = JniFindClass(env, INTENT);
    if (!intentType) return;
    JniLocal<jobject> intent = MakeIntent(env, intentType.Get(), content);
    if (!intent || !PutStreams(env, intentType.Get(), intent.Get(), appContext, content)) return;
    JniLocal<jobject> chooser;
    if (content.chooser) {
        jmethodID create =
            JniMethod(env, intentType.Get(), "createChooser",
                      "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;", true);
        JniLocal<jstring> title = JniString(env, content.chooserText);
        if (!create || !title) return;
        chooser = JniLocal<jobject>(
            env, env->CallStaticObjectMethod(intentType.Get(), create, intent.Get(), title.Get()));
        if (JniFailed(env, "Intent.createChooser") || !chooser) return;
    }
    JniLocal<jclass> contextType = JniFindClass(env, "android/content/Context");
    jmethodID start = JniMethod(env, contextType.Get(), "startActivity", "(Landroid/content/Intent;)V");
    if (!start) return;
    env->CallVoidMethod(activity, start, content.chooser ? chooser.Get() : intent.Get());
    JniFailed(env, "starting the share activity");
}

}  // namespace Corvane
