// ShareIntent: offers text, an address or files to other apps with an ACTION_SEND intent.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "game/services/android/android_context.h"

namespace Corvane {

class ShareIntent {
public:
    struct Content {
        std::string body;
        std::optional<std::vector<std::string>> filePaths;
        std::string url;
        std::string subject;
        std::string mimeType;
        bool chooser = false;
        std::string chooserText;
    };

    /// Builds the intent (type, EXTRA_SUBJECT, EXTRA_TEXT; the parsed `url`, or the list of files, as
    /// EXTRA_STREAM) and starts it from the current activity, through a chooser when asked. Files are
    /// offered as content addresses of the app's FileProvider with read permission granted, since
    /// file:// addresses make startActivity throw on Android 7 and later. Failures are logged. Calling
    /// thread.
    static void Start(JNIEnv* env, AndroidContext& context, const Content& content);
};

}  // namespace Corvane
