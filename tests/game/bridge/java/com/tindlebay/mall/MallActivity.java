package com.tindlebay.mall;

import standins.Calls;

// Stands in for the app's activity: answers the delay texts it is given and records vibration.
public final class MallActivity {
    public static String[] levelTexts = {"120", "120"};

    private MallActivity() {}

    public static String Show_Level_call(int index) {
        Calls.record("Show_Level_call(" + index + ")");
        return index >= 0 && index < levelTexts.length ? levelTexts[index] : null;
    }

    public static void vibrate(int milliseconds) {
        Calls.record("vibrate(" + milliseconds + ")");
    }
}
