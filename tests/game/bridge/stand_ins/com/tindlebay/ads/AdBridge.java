package com.tindlebay.ads;

import standins.Calls;

// Stands in for the ad SDK's Java bridge class. The banner is as high as a test makes it, in
// pixels as a text (no banner at first).
public final class AdBridge {
    public static String bannerHeightText = "0";

    private AdBridge() {}

    public static void interstitialAd() {
        Calls.record("interstitialAd()");
    }

    public static void showRectangleBanner(int position) {
        Calls.record("showRectangleBanner(" + position + ")");
    }

    public static void rectangleBannerHide() {
        Calls.record("rectangleBannerHide()");
    }

    public static void ShowAlertAD() {
        Calls.record("ShowAlertAD()");
    }

    public static void showIconAd(int x, int y, int width, int height) {
        Calls.record("showIconAd(" + x + "," + y + "," + width + "," + height + ")");
    }

    public static String bannerHeight() {
        Calls.record("bannerHeight()");
        return bannerHeightText;
    }
}
