package bridgetest;

import com.tindlebay.mall.MallAnalytics;

// An analytics class whose SDK fails on every event; it records as the app's class does.
public final class ThrowingAnalytics {
    private ThrowingAnalytics() {}

    public static void start() {
        MallAnalytics.start();
    }

    public static void setCurrentScreen(String screenName, String screenClass) {
        MallAnalytics.setCurrentScreen(screenName, screenClass);
    }

    public static void logEvent(String name) {
        MallAnalytics.logEvent(name);
        throw new IllegalStateException("analytics not initialised");
    }
}
