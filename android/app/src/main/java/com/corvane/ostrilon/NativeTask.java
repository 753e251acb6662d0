// NativeTask: a Runnable that runs one piece of the game's native work, on whichever thread runs it.
package com.corvane.ostrilon;

/**
 * Made by the game's native code (UiThreadTask) around a handle to its work and handed to
 * Activity.runOnUiThread. The work runs at most once and the native side frees it when it has run.
 */
public final class NativeTask implements Runnable {
    private long handle;

    public NativeTask(long handle) {
        this.handle = handle;
    }

    @Override
    public void run() {
        long work;
        synchronized (this) {
            work = handle;
            handle = 0;
        }
        if (work != 0) nativeRun(work);
    }

    private static native void nativeRun(long handle);
}
