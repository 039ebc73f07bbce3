package com.tindlebay.ads;

import gamecheck.Calls;

// The ad SDK's Java bridge class, with a banner 64 pixels high.
public final class AdBridge {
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
        return "64";
    }
}
