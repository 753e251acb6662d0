// Test double of androidx.core.content.FileProvider: content addresses under the authority.
package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import doubles.Calls;
import java.io.File;

public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) {
        Calls.record("FileProvider.getUriForFile", context, authority, file.getPath());
        return Uri.parse("content://" + authority + file.getPath());
    }
}
