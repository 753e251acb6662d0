// MaxSdkBridge: the game's advertising operations on top of the AppLovin MAX SDK, called through JNI.
package com.corvane.ostrilon;

import android.app.Activity;
import android.util.Log;
import android.view.Gravity;
import android.view.View;
import android.widget.FrameLayout;
import com.applovin.mediation.MaxAd;
import com.applovin.mediation.MaxAdListener;
import com.applovin.mediation.MaxAdViewAdListener;
import com.applovin.mediation.MaxError;
import com.applovin.mediation.MaxReward;
import com.applovin.mediation.MaxRewardedAdListener;
import com.applovin.mediation.ads.MaxAdView;
import com.applovin.mediation.ads.MaxInterstitialAd;
import com.applovin.mediation.ads.MaxRewardedAd;
import com.applovin.sdk.AppLovinMediationProvider;
import com.applovin.sdk.AppLovinSdk;
import com.applovin.sdk.AppLovinSdkInitializationConfiguration;
import java.util.HashMap;
import java.util.Map;

/**
 * Static operations named like the native MaxSdkCVAndroid's; called from the game's thread, they move
 * every view change to the UI thread. Ad units are created on first use and kept.
 */
public final class MaxSdkBridge {
    private static final String TAG = "MaxSdkBridge";
    private static Activity activity;
    private static String sdkKey = "";
    private static final Map<String, MaxAdView> banners = new HashMap<>();
    private static final Map<String, MaxInterstitialAd> interstitials = new HashMap<>();
    private static final Map<String, MaxRewardedAd> rewarded = new HashMap<>();

    private MaxSdkBridge() {}

    public static synchronized void setSdkKey(String key) {
        sdkKey = key;
    }

    /** Starts the SDK for the ad units listed in `adUnitIds` (comma-separated). */
    public static synchronized void initializeSdk(Activity current, String adUnitIds) {
        activity = current;
        AppLovinSdkInitializationConfiguration config =
                AppLovinSdkInitializationConfiguration.builder(sdkKey, current)
                        .setMediationProvider(AppLovinMediationProvider.MAX)
                        .build();
        AppLovinSdk.getInstance(current).initialize(config, configuration -> Log.i(TAG, "ready for " + adUnitIds));
    }

    public static void createBanner(String adUnit, String position) {
        onUi(() -> {
            MaxAdView banner = new MaxAdView(adUnit, activity);
            banner.setListener(new Listener(adUnit));
            int gravity = position != null && position.startsWith("top") ? Gravity.TOP : Gravity.BOTTOM;
            int height = (int) (50 * activity.getResources().getDisplayMetrics().density);
            activity.addContentView(banner, new FrameLayout.LayoutParams(
                    FrameLayout.LayoutParams.MATCH_PARENT, height, gravity | Gravity.CENTER_HORIZONTAL));
            banner.setVisibility(View.GONE);
            banner.loadAd();
            synchronized (banners) {
                banners.put(adUnit, banner);
            }
        });
    }

    public static void showBanner(String adUnit) {
        onUi(() -> setBannerVisible(adUnit, true));
    }

    public static void hideBanner(String adUnit) {
        onUi(() -> setBannerVisible(adUnit, false));
    }

    public static void loadInterstitial(String adUnit) {
        onUi(() -> interstitial(adUnit).loadAd());
    }

    public static boolean isInterstitialReady(String adUnit) {
        synchronized (interstitials) {
            MaxInterstitialAd ad = interstitials.get(adUnit);
            return ad != null && ad.isReady();
        }
    }

    public static void showInterstitial(String adUnit, String placement, String customData) {
        onUi(() -> interstitial(adUnit).showAd(placement, customData));
    }

    public static void loadRewardedAd(String adUnit) {
        onUi(() -> rewarded(adUnit).loadAd());
    }

    public static void showRewardedAd(String adUnit, String placement, String customData) {
        onUi(() -> rewarded(adUnit).showAd(placement, customData));
    }

    private static void onUi(Runnable work) {
        Activity current;
        synchronized (MaxSdkBridge.class) {
            current = activity;
        }
        if (current == null) {
            Log.w(TAG, "called before initializeSdk");
            return;
        }
        current.runOnUiThread(work);
    }

    private static void setBannerVisible(String adUnit, boolean visible) {
        synchronized (banners) {
            MaxAdView banner = banners.get(adUnit);
            if (banner != null) banner.setVisibility(visible ? View.VISIBLE : View.GONE);
        }
    }

    private static MaxInterstitialAd interstitial(String adUnit) {
        synchronized (interstitials) {
            MaxInterstitialAd ad = interstitials.get(adUnit);
            if (ad == null) {
                ad = new MaxInterstitialAd(adUnit, activity);
                ad.setListener(new Listener(adUnit));
                interstitials.put(adUnit, ad);
            }
            return ad;
        }
    }

    private static MaxRewardedAd rewarded(String adUnit) {
        synchronized (rewarded) {
            MaxRewardedAd ad = rewarded.get(adUnit);
            if (ad == null) {
                ad = MaxRewardedAd.getInstance(adUnit, activity);
                ad.setListener(new Listener(adUnit));
                rewarded.put(adUnit, ad);
            }
            return ad;
        }
    }

    /** Logs the ads' events; the game learns of them through its own polling (isInterstitialReady). */
    private static final class Listener implements MaxAdViewAdListener, MaxRewardedAdListener, MaxAdListener {
        private final String adUnit;

        Listener(String adUnit) {
            this.adUnit = adUnit;
        }

        @Override public void onAdLoaded(MaxAd ad) { Log.i(TAG, adUnit + " loaded"); }
        @Override public void onAdDisplayed(MaxAd ad) { Log.i(TAG, adUnit + " displayed"); }
        @Override public void onAdHidden(MaxAd ad) { Log.i(TAG, adUnit + " hidden"); }
        @Override public void onAdClicked(MaxAd ad) { Log.i(TAG, adUnit + " clicked"); }
        @Override public void onAdLoadFailed(String unit, MaxError error) { Log.w(TAG, unit + ": " + error.getMessage()); }
        @Override public void onAdDisplayFailed(MaxAd ad, MaxError error) { Log.w(TAG, adUnit + ": " + error.getMessage()); }
        @Override public void onAdExpanded(MaxAd ad) {}
        @Override public void onAdCollapsed(MaxAd ad) {}
        @Override public void onUserRewarded(MaxAd ad, MaxReward reward) { Log.i(TAG, adUnit + " rewarded"); }
    }
}
