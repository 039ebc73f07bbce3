package bridgetest;

import standins.Calls;

// An analytics class whose SDK fails on every event.
public final class ThrowingAnalytics {
    private ThrowingAnalytics() {}

    public static void start() {
        Calls.record("start()");
    }

    public static void setCurrentScreen(String screenName, String screenClass) {
        Calls.record("setCurrentScreen(" + screenName + "," + screenClass + ")");
    }

    public static void logEvent(String name) {
        Calls.record("logEvent(" + name + ")");
        throw new IllegalStateException("analytics not initialised");
    }
}
