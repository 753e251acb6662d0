// MuteDetector: the maker's sound-mode detector: the ringer mode, kept current while listening.
package com.corvane.sdk;

import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.content.IntentFilter;
import android.media.AudioManager;

/** "normal", "vibrate" or "silent"; "" before Setup. Any thread. */
public class MuteDetector {
    private Context context;
    private AudioManager audio;
    private volatile String mode = "";
    private BroadcastReceiver receiver;

    public MuteDetector() {}

    public synchronized void Setup(Context applicationContext) {
        context = applicationContext;
        audio = (AudioManager) applicationContext.getSystemService(Context.AUDIO_SERVICE);
        refresh();
    }

    public synchronized void StartListening() {
        if (context == null || receiver != null) return;
        receiver = new BroadcastReceiver() {
            @Override
            public void onReceive(Context c, Intent intent) {
                refresh();
            }
        };
        context.registerReceiver(receiver, new IntentFilter(AudioManager.RINGER_MODE_CHANGED_ACTION));
        refresh();
    }

    public synchronized void StopListening() {
        if (receiver == null) return;
        context.unregisterReceiver(receiver);
        receiver = null;
    }

    public String GetSoundMode() {
        return mode;
    }

    private void refresh() {
        if (audio == null) return;
        switch (audio.getRingerMode()) {
            case AudioManager.RINGER_MODE_SILENT: mode = "silent"; break;
            case AudioManager.RINGER_MODE_VIBRATE: mode = "vibrate"; break;
            default: mode = "normal"; break;
        }
    }
}
