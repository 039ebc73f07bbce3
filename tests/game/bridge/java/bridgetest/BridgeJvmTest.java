package bridgetest;

import com.tindlebay.ads.AdBridge;
import com.tindlebay.ads.RewardedAd;
import com.tindlebay.mall.MallActivity;
import java.util.List;
import standins.Calls;

// Loads the game library into this VM and checks, from the Java side, what each BridgeClass
// operation calls and what the game reads back. Exits with 1 if any check fails.
public final class BridgeJvmTest {
    private static int checks;
    private static int failures;

    private BridgeJvmTest() {}

    private static void check(String what, boolean ok) {
        ++checks;
        if (!ok) {
            ++failures;
            System.out.println("FAIL: " + what);
        }
    }

    private static void checkCalls(String what, List<String> expected) {
        List<String> actual = Calls.takeTexts();
        check(what + ": expected " + expected + ", got " + actual, actual.equals(expected));
    }

    private static void checkNear(String what, float expected, float actual) {
        check(what + ": expected " + expected + ", got " + actual, Math.abs(expected - actual) < 1e-6f);
    }

    private static void resetAdTiming() {
        for (String name : new String[] {"Full_Ad_Delay", "Banner_Ad_Delay"}) Game.setGlobal(name, 120);
        for (String name : new String[] {"Full_Ad_CNT", "Banner_Ad_CNT"}) Game.setGlobal(name, 0);
    }

    private static void everyOperationReachesItsJavaMethod() {
        Object[][] cases = {
            {"Show_Admob_FullAd", "interstitialAd()"},
            {"Show_Box_Ad", "showRectangleBanner(4)"},
            {"Hide_Box_Ad", "rectangleBannerHide()"},
            {"Hide_Banner_Box_Ad", "rectangleBannerHide()"},
            {"Show_Top_Banner_Ad", "rectangleBannerHide()"},
            {"Hide_Icon_Ad", "showIconAd(0,0,0,0)"},
            {"Show_Overlay_Ad", "ShowAlertAD()"},
            {"Vibrate", "vibrate(35)"},
        };
        Game.resetBackend();
        Calls.take();
        for (Object[] c : cases) {
            check("operation " + c[0] + " exists", Game.call((String) c[0], 35));
            checkCalls((String) c[0], List.of((String) c[1]));
        }
    }

    private static void interstitialRestartsTheTimer() {
        resetAdTiming();
        Game.setGlobal("Full_Ad_CNT", 130);
        Game.setGlobal("Banner_Ad_CNT", 130);
        Game.call("Show_Admob_FullAd", 0);
        checkCalls("Show_Admob_FullAd", List.of("interstitialAd()"));
        checkNear("Full_Ad_CNT after the interstitial", 0, Game.global("Full_Ad_CNT"));
        checkNear("Banner_Ad_CNT is never reset", 130, Game.global("Banner_Ad_CNT"));
    }

    private static void delaysComeFromTheActivity() {
        resetAdTiming();
        MallActivity.levelTexts = new String[] {"45", "30.5"};
        check("Show_Level_No(1) returns the activity's text", Game.showLevelNo(1).equals("30.5"));
        checkCalls("Show_Level_No(1)", List.of("Show_Level_call(1)"));
        Game.readAdDelays();
        checkCalls("the hand-over asks for text 0, then text 1", List.of("Show_Level_call(0)", "Show_Level_call(1)"));
        checkNear("Full_Ad_Delay from text 0", 45, Game.global("Full_Ad_Delay"));
        checkNear("Banner_Ad_Delay from text 1", 30.5f, Game.global("Banner_Ad_Delay"));
    }

    private static void delayTextsThatAreNotNumbersKeep120() {
        String[] bad = {"", "abc", "12abc", " 45", "-5", "1e3", "1e999", "99999999999999999999999999999999999999999",
                        "nan", "Infinity", null};
        for (String text : bad) {
            resetAdTiming();
            // A backend reports each broken text once ("" and null read alike); a new one afresh.
            Game.resetBackend();
            Game.clearLog();
            MallActivity.levelTexts = new String[] {text, text};
            Game.readAdDelays();
            checkNear("Full_Ad_Delay after text \"" + text + "\"", 120, Game.global("Full_Ad_Delay"));
            checkNear("Banner_Ad_Delay after text \"" + text + "\"", 120, Game.global("Banner_Ad_Delay"));
            check("text \"" + text + "\" is reported", Game.logged("is not a decimal number"));
        }
        Calls.take();
        MallActivity.levelTexts = new String[] {"120", "120"};
    }

    private static void bannerHeightScalesTheView() {
        Object[][] cases = {{"0", 1.0f}, {"20", 1.0f}, {"21", 1.0f - 21.0f / 640.0f}, {"64", 0.9f},
                            {"abc", 1.0f}, {null, 1.0f}};
        for (Object[] c : cases) {
            AdBridge.bannerHeightText = (String) c[0];
            checkNear("scaleMyView with banner height \"" + c[0] + "\"", (Float) c[1], Game.scaleMyView());
            checkCalls("scaleMyView asks bannerHeight", List.of("bannerHeight()"));
        }
        AdBridge.bannerHeightText = "0";
    }

    private static void classPathsAreSettings() {
        Game.setSetting("Bridge_Activity_Class", "bridgetest.OldActivity");
        Game.resetBackend();
        check("the activity class comes from the settings", Game.showLevelNo(0).equals("77"));
        checkCalls("Show_Level_No on the configured activity", List.of("Show_Level_call(0)"));
        Game.setSetting("Bridge_Activity_Class", "com/tindlebay/mall/MallActivity");
        Game.resetBackend();
    }

    private static void missingVibrateIsSkipped() {
        Game.useBackend("bridgetest/OldActivity", "com/tindlebay/ads/AdBridge");
        Game.clearLog();
        Game.call("Vibrate", 35);
        checkCalls("vibrate(I)V is missing, vibrate(J)V must not be called", List.of());
        check("the missing vibrate is reported", Game.logged("does not offer bridgetest/OldActivity.vibrate (I)V"));
        // Nothing may be left pending: the next call works and the native method returned normally.
        check("the activity still answers after the missing vibrate", Game.showLevelNo(0).equals("77"));
        Calls.take();
    }

    private static void missingClassesAreSkipped() {
        resetAdTiming();
        Game.useBackend("bridgetest/NoSuchActivity", "bridgetest/NoSuchAdBridge");
        Game.clearLog();
        for (String op : new String[] {"Show_Admob_FullAd", "Show_Box_Ad", "Hide_Box_Ad", "Hide_Icon_Ad",
                                       "Show_Overlay_Ad", "Vibrate"}) {
            Game.call(op, 35);
        }
        Game.readAdDelays();
        checkNear("scaleMyView without the ad bridge class", 1.0f, Game.scaleMyView());
        checkCalls("nothing arrives without the classes", List.of());
        checkNear("Full_Ad_Delay without an activity", 120, Game.global("Full_Ad_Delay"));
        check("the missing activity class is reported once",
              Game.timesLogged("class bridgetest/NoSuchActivity is not there") == 1);
        check("the missing ad class is reported once", Game.timesLogged("class bridgetest/NoSuchAdBridge is not there") == 1);
        check("the skipped calls are traced", Game.bridgeRecords("interstitialAd", "no class") == 1
                                                  && Game.bridgeRecords("vibrate", "no class") == 1);
    }

    private static void analyticsReachTheAnalyticsClassInOrder() {
        Game.useAnalytics("com/tindlebay/mall/MallAnalytics");
        Game.clearLog();
        Calls.take();
        Game.analytics("start", "");
        Game.analytics("screen", "Pizza_View_Screen");
        Game.analytics("event", "Pizza_View_Start");
        Game.analytics("event", "Pizza View by Emma");
        Game.analytics("event", "Pizza_View_End");
        checkCalls("analytics arrive in order, free text never", List.of("start()",
            "setCurrentScreen(Pizza_View_Screen,Pizza_View_Screen)", "logEvent(Pizza_View_Start)", "logEvent(Pizza_View_End)"));
        check("the refused text is reported", Game.timesLogged("\"Pizza View by Emma\" is not an analytics name") == 1);
    }

    private static void missingAnalyticsAreSkippedAndReportedOnce() {
        Runnable everyKind = () -> {
            for (int i = 0; i < 3; ++i) {
                Game.analytics("start", "");
                Game.analytics("screen", "Candy_View_Screen");
                Game.analytics("event", "Candy_View_End");
            }
        };
        Game.useAnalytics("bridgetest/NoSuchAnalytics");
        Game.clearLog();
        everyKind.run();
        checkCalls("nothing arrives without the analytics class", List.of());
        check("the missing analytics class is reported once",
              Game.timesLogged("class bridgetest/NoSuchAnalytics is not there") == 1);

        Game.useAnalytics("bridgetest.ScreensOnlyAnalytics");
        Game.clearLog();
        everyKind.run();
        String screen = "setCurrentScreen(Candy_View_Screen,Candy_View_Screen)";
        checkCalls("only the method that is there is called", List.of(screen, screen, screen));
        check("the missing start is reported once",
              Game.timesLogged("does not offer bridgetest/ScreensOnlyAnalytics.start ()V") == 1);
        check("logEvent with another signature is reported once",
              Game.timesLogged("does not offer bridgetest/ScreensOnlyAnalytics.logEvent (Ljava/lang/String;)V") == 1);

        Game.useAnalytics("bridgetest/ThrowingAnalytics");
        Game.clearLog();
        Game.analytics("event", "Candy_View_End");
        Game.analytics("event", "Candy_View_End");
        Game.analytics("screen", "Candy_View_Screen");
        checkCalls("a method that threw is called again, and the others still work",
                   List.of("logEvent(Candy_View_End)", "logEvent(Candy_View_End)", screen));
        check("the exception is reported once",
              Game.timesLogged("ThrowingAnalytics.logEvent threw java.lang.IllegalStateException: analytics not initialised") == 1);
        Game.useAnalytics("com/tindlebay/mall/MallAnalytics");
    }

    private static void javaExceptionsAreClearedAndReported() {
        resetAdTiming();
        Game.useBackend("bridgetest/ThrowingActivity", "com/tindlebay/ads/AdBridge");
        Game.clearLog();
        Game.readAdDelays();
        checkNear("Full_Ad_Delay when Show_Level_call throws", 120, Game.global("Full_Ad_Delay"));
        check("the exception is reported", Game.logged("threw java.lang.IllegalStateException: no delays configured"));
        Game.call("Vibrate", 35);
        check("the vibrate exception is reported", Game.logged("threw java.lang.SecurityException"));
        checkCalls("both methods were reached", List.of("Show_Level_call(0)", "Show_Level_call(1)", "vibrate(35)"));
        Game.resetBackend();
    }

    private static void nativeThreadsAreAttached() throws InterruptedException {
        Game.resetBackend();
        Game.vibrateOnNativeThread(7);
        checkCalls("Vibrate from a native thread", List.of("vibrate(7)"));
        Thread caller = Calls.lastThread();
        check("the call came on the native thread", caller != null && caller != Thread.currentThread());
        if (caller != null) {
            caller.join(5000);
            check("the native thread is detached when it ends", !caller.isAlive());
        }
    }

    private static void noReferenceIsKept() {
        Game.resetBackend();
        Calls.take();
        Game.callEveryOperation(300);
        // 8 void operations, Show_Level_No and scaleMyView per round.
        check("every repeated operation arrived", Calls.take().size() == 300 * 10);
    }

    private static void rewardedCallbacksExist() throws InterruptedException {
        RewardedAd.onRewardedAdLoaded();
        RewardedAd.onRewardedAdFailedToLoad(3);
        RewardedAd.onUserEarnedReward("coins", 5);
        Thread sdkThread = new Thread(() -> {
            RewardedAd.onRewardedAdLoaded();
            RewardedAd.onUserEarnedReward(null, 0);
        });
        sdkThread.start();
        sdkThread.join();
        checkCalls("the rewarded callbacks call nothing", List.of());
    }

    public static void main(String[] args) throws InterruptedException {
        System.loadLibrary("tb_bridge_jni");
        everyOperationReachesItsJavaMethod();
        interstitialRestartsTheTimer();
        delaysComeFromTheActivity();
        delayTextsThatAreNotNumbersKeep120();
        bannerHeightScalesTheView();
        classPathsAreSettings();
        missingVibrateIsSkipped();
        missingClassesAreSkipped();
        javaExceptionsAreClearedAndReported();
        analyticsReachTheAnalyticsClassInOrder();
        missingAnalyticsAreSkippedAndReportedOnce();
        nativeThreadsAreAttached();
        noReferenceIsKept();
        rewardedCallbacksExist();
        System.out.println(checks + " checks, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
