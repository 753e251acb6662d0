// Test double of android.widget.Toast: numbered toasts that record their text and their thread.
package android.widget;

import android.content.Context;
import doubles.Calls;

public class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;
    private static int made;

    private final int number;
    private CharSequence text;

    private Toast(CharSequence text) {
        this.number = ++made;
        this.text = text;
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        Calls.record("Toast.makeText", context, text, duration, Thread.currentThread().getName());
        return new Toast(text);
    }

    public void setText(CharSequence s) {
        Calls.record("Toast" + number + ".setText", s, Thread.currentThread().getName());
        text = s;
    }

    public void show() {
        Calls.record("Toast" + number + ".show", text);
        Calls.record("Toast.show");  // a name that a test can make fail
    }
}
