// AndroidSDK: the maker's device facts for the game: the player's country and the advertising id.
package com.corvane.sdk;

import android.content.Context;
import android.telephony.TelephonyManager;
import android.util.Log;
import com.google.android.gms.ads.identifier.AdvertisingIdClient;
import java.util.Locale;

/** Made once by the game's native bridge and kept; called from the game's thread, never the UI thread. */
public class AndroidSDK {
    private static final String TAG = "AndroidSDK";

    public AndroidSDK() {}

    /** The ISO country of the SIM, else of the network, else of the locale; upper case, "" when unknown. */
    public String GetCountryCode(Context context) {
        TelephonyManager phone = (TelephonyManager) context.getSystemService(Context.TELEPHONY_SERVICE);
        String country = phone != null ? phone.getSimCountryIso() : null;
        if ((country == null || country.isEmpty()) && phone != null) country = phone.getNetworkCountryIso();
        if (country == null || country.isEmpty()) country = Locale.getDefault().getCountry();
        return country == null ? "" : country.toUpperCase(Locale.ROOT);
    }

    /** The advertising id, or "" when Google Play services are missing or the player limited tracking. */
    public String GetAdvertisingId(Context context) {
        try {
            AdvertisingIdClient.Info info = AdvertisingIdClient.getAdvertisingIdInfo(context);
            return info.isLimitAdTrackingEnabled() || info.getId() == null ? "" : info.getId();
        } catch (Exception e) {
            Log.w(TAG, "no advertising id: " + e);
            return "";
        }
    }
}
