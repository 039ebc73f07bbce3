package bridgetest;

import standins.Calls;

// An activity whose methods fail inside Java.
public final class ThrowingActivity {
    private ThrowingActivity() {}

    public static String Show_Level_call(int index) {
        Calls.record("Show_Level_call(" + index + ")");
        throw new IllegalStateException("no delays configured");
    }

    public static void vibrate(int milliseconds) {
        Calls.record("vibrate(" + milliseconds + ")");
        throw new SecurityException("vibration not permitted");
    }
}
