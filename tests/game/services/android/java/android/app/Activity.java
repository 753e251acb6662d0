// Test double of android.app.Activity: runOnUiThread runs its Runnable on a separate "ui" thread.
package android.app;

import android.content.Context;
import doubles.Calls;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

public class Activity extends Context {
    private static ExecutorService ui = newUiThread();

    public Activity() {
        super("activity");
    }

    private static ExecutorService newUiThread() {
        return Executors.newSingleThreadExecutor(run -> new Thread(run, "ui"));
    }

    public final void runOnUiThread(Runnable action) {
        Calls.record("activity.runOnUiThread");
        ui.execute(() -> {
            try {
                action.run();
            } catch (Throwable thrown) {
                // On a phone this would end the app: the test sees it as a recorded call.
                Calls.record("ui.uncaught", thrown);
            }
        });
    }

    /** Waits until every Runnable posted so far has run; false after 30 s. */
    public static boolean awaitUiThread() throws InterruptedException {
        ExecutorService done = ui;
        ui = newUiThread();
        done.shutdown();
        return done.awaitTermination(30, TimeUnit.SECONDS);
    }
}
