package bridgetest;

import standins.Calls;

// An activity from an app build without vibration: "vibrate" exists only with another
// signature, so the bridge's lookup by name and signature must miss it.
public final class OldActivity {
    private OldActivity() {}

    public static String Show_Level_call(int index) {
        Calls.record("Show_Level_call(" + index + ")");
        return "77";
    }

    public static void vibrate(long milliseconds) {
        Calls.record("vibrate(long " + milliseconds + ")");
    }
}
