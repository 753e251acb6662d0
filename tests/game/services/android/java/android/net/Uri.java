// Test double of android.net.Uri: the parsed text.
package android.net;

import android.os.Parcelable;
import doubles.Calls;

public class Uri implements Parcelable {
    private final String text;

    private Uri(String text) {
        this.text = text;
    }

    public static Uri parse(String uriString) {
        Calls.record("Uri.parse", uriString);
        return new Uri(uriString);
    }

    @Override
    public String toString() {
        return text;
    }
}
