// Test double of the maker's sound-mode detector.
package com.corvane.sdk;

import android.content.Context;
import doubles.Calls;

public class MuteDetector {
    private String mode = "";

    public MuteDetector() {
        Calls.record("MuteDetector.new");
    }

    public void Setup(Context context) {
        Calls.record("MuteDetector.Setup", context);
        mode = "vibrate";
    }

    public void StartListening() {
        Calls.record("MuteDetector.StartListening");
    }

    public void StopListening() {
        Calls.record("MuteDetector.StopListening");
    }

    public String GetSoundMode() {
        Calls.record("MuteDetector.GetSoundMode");
        return mode;
    }
}
