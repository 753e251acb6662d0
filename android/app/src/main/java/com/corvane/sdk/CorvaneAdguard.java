// CorvaneAdguard: the maker's ad guard: remembers who plays, so ad rewards can be checked per player.
package com.corvane.sdk;

import android.app.Activity;
import android.util.Log;
import com.applovin.sdk.AppLovinSdk;

/** Called once by the game's native bridge after the player is known. */
public final class CorvaneAdguard {
    private static String uid = "";
    private static boolean hasCallback;

    private CorvaneAdguard() {}

    /** `token` is meant for the maker's server: this side neither logs nor keeps it. */
    public static synchronized void initialize(Activity activity, String playerUid, String token, boolean callback) {
        uid = playerUid;
        hasCallback = callback;
        // Rewarded ads carry the player id, so the mediation's server-side reward check can name them.
        AppLovinSdk.getInstance(activity).getSettings().setUserIdentifier(playerUid);
        Log.i("CorvaneAdguard", "initialised for one player" + (callback ? " with callbacks" : ""));
    }

    public static synchronized String uid() {
        return uid;
    }

    public static synchronized boolean hasCallback() {
        return hasCallback;
    }
}
