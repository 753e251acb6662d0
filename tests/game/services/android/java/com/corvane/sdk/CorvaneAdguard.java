// Test double of the maker's ad-guard class.
package com.corvane.sdk;

import android.app.Activity;
import doubles.Calls;

public class CorvaneAdguard {
    public static void initialize(Activity activity, String uid, String token, boolean hasCallback) {
        Calls.record("CorvaneAdguard.initialize", activity, uid, token, hasCallback);
    }
}
