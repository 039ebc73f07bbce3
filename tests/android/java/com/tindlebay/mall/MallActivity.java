package com.tindlebay.mall;

import standins.Calls;

// The app's activity as the game sees it: the two ad delays as texts, and an app build that
// vibrates with a long, so the game's "vibrate" (I)V is not there and must be skipped.
public final class MallActivity {
    public static final String FULL_AD_DELAY = "200";
    public static final String BANNER_AD_DELAY = "45";

    private MallActivity() {}

    public static String Show_Level_call(int index) {
        Calls.record("Show_Level_call(" + index + ")");
        return index == 0 ? FULL_AD_DELAY : BANNER_AD_DELAY;
    }

    public static void vibrate(long milliseconds) {
        Calls.record("vibrate(long " + milliseconds + ")");
    }
}
