// Test double of the Tenjin Android SDK's entry class.
package com.tenjin.android;

import android.content.Context;
import doubles.Calls;

public class TenjinSDK {
    public static TenjinSDK getInstance(Context context, String apiKey) {
        Calls.record("TenjinSDK.getInstance", context, apiKey);
        return new TenjinSDK();
    }

    public void connect() {
        Calls.record("TenjinSDK.connect");
    }
}
