// Test double of the maker's device-facts class.
package com.corvane.sdk;

import android.content.Context;
import doubles.Calls;

public class AndroidSDK {
    public AndroidSDK() {
        Calls.record("AndroidSDK.new");
    }

    public String GetCountryCode(Context context) {
        Calls.record("AndroidSDK.GetCountryCode", context);
        return "DE";
    }

    public String GetAdvertisingId(Context context) {
        Calls.record("AndroidSDK.GetAdvertisingId", context);
        return "38400000-8cf0-11bd-b23e-10b96e40000d";
    }
}
