package bridgetest;

import standins.Calls;

// An analytics class from an app build that only counts screens: no start, and its logEvent
// takes a second argument, so the game's "(Ljava/lang/String;)V" lookup must miss it.
public final class ScreensOnlyAnalytics {
    private ScreensOnlyAnalytics() {}

    public static void setCurrentScreen(String screenName, String screenClass) {
        Calls.record("setCurrentScreen(" + screenName + "," + screenClass + ")");
    }

    public static void logEvent(String name, String value) {
        Calls.record("logEvent(" + name + "," + value + ")");
    }
}
