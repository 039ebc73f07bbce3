package com.tindlebay.mall;

import gamecheck.Calls;

// The app's analytics class, which would hand the names to the analytics SDK.
public final class MallAnalytics {
    private MallAnalytics() {}

    public static void start() {
        Calls.record("start()");
    }

    public static void setCurrentScreen(String screenName, String screenClass) {
        Calls.record("setCurrentScreen(" + screenName + "," + screenClass + ")");
    }

    public static void logEvent(String name) {
        Calls.record("logEvent(" + name + ")");
    }
}
