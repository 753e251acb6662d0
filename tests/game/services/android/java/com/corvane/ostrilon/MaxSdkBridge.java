// Test double of the app's Java bridge over the AppLovin MAX SDK (android/ holds the real one).
package com.corvane.ostrilon;

import android.app.Activity;
import doubles.Calls;

public final class MaxSdkBridge {
    private MaxSdkBridge() {}

    public static void setSdkKey(String sdkKey) { Calls.record("Max.setSdkKey", sdkKey); }

    public static void initializeSdk(Activity activity, String adUnitIds) {
        Calls.record("Max.initializeSdk", activity, adUnitIds);
    }

    public static void hideBanner(String adUnit) { Calls.record("Max.hideBanner", adUnit); }

    public static void createBanner(String adUnit, String position) {
        Calls.record("Max.createBanner", adUnit, position);
    }

    public static void showBanner(String adUnit) { Calls.record("Max.showBanner", adUnit); }

    public static void loadInterstitial(String adUnit) { Calls.record("Max.loadInterstitial", adUnit); }

    public static boolean isInterstitialReady(String adUnit) {
        Calls.record("Max.isInterstitialReady", adUnit);
        return adUnit.equals("ready-unit");
    }

    public static void showInterstitial(String adUnit, String placement, String customData) {
        Calls.record("Max.showInterstitial", adUnit, placement, customData);
    }

    public static void loadRewardedAd(String adUnit) { Calls.record("Max.loadRewardedAd", adUnit); }

    public static void showRewardedAd(String adUnit, String placement, String customData) {
        Calls.record("Max.showRewardedAd", adUnit, placement, customData);
    }
}
