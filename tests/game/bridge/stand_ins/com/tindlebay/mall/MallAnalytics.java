package com.tindlebay.mall;

import standins.Calls;

// Stands in for the app's analytics class, which hands the names to the analytics SDK.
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
