package bridgetest;

// The game library's side of the test: thin native entry points over BridgeClass.
public final class Game {
    private Game() {}

    // Drops the backend, so the next call picks the default one (JNI, class paths from settings).
    public static native void resetBackend();
    public static native void useBackend(String activityClass, String adBridgeClass);
    public static native void setSetting(String key, String value);

    // Runs the BridgeClass operation `name` (Vibrate takes `argument`); false if there is none.
    public static native boolean call(String name, int argument);
    public static native String showLevelNo(int index);
    public static native float scaleMyView();
    public static native void readAdDelays();
    public static native float global(String name);
    public static native void setGlobal(String name, float value);

    // Vibrate from a thread the VM has never seen, joined before returning.
    public static native void vibrateOnNativeThread(int milliseconds);
    // Every operation `times` times within one native call, to show no reference is kept.
    public static native void callEveryOperation(int times);

    // Whether a log line containing `fragment` was written since the last clearLog, and how often.
    public static native boolean logged(String fragment);
    public static native int timesLogged(String fragment);
    // Trace records of the bridge call `call` whose "skipped" is `skipped` ("" for calls made).
    public static native int bridgeRecords(String call, String skipped);

    // Analytics from now on go to the static methods of `classPath` over JNI.
    public static native void useAnalytics(String classPath);
    // The game's analytics: op "start", "screen" (name as class too) or "event".
    public static native void analytics(String op, String name);
    public static native void clearLog();
}
