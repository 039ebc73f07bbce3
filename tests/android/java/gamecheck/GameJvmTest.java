package gamecheck;

import com.tindlebay.ads.AdBridge;
import com.tindlebay.ads.RewardedAd;
import com.tindlebay.mall.MallActivity;
import com.tindlebay.mall.MallGame;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Set;
import java.util.function.Predicate;
import java.util.stream.Stream;
import standins.Calls;
import standins.Calls.Call;

// The game library loaded into this VM and driven as the app's activity drives it: start with a
// screen and the asset folder, one step per frame, touches in screen pixels, the back key, pause
// and resume. Every bridge and analytics call is answered by the stand-in classes and checked
// here. Arguments: the asset folder, then "trip" (a whole bot trip to the new hub after the
// checkout) or "short" (the bot's first minute and a half). Exits with 1 if any check fails.
public final class GameJvmTest {
    private static final int STEPS_PER_SECOND = 60;
    private static final int LOADING_STEPS = 6 * STEPS_PER_SECOND;
    private static final int TRIP_LIMIT_STEPS = 900 * STEPS_PER_SECOND;
    private static final Set<String> VIEWS = Set.of("Candy_View", "ToyCollect_View", "Food_Collect_View", "Burger_View",
        "Pizza_View", "Dressup_View", "CashCounter_View", "FoodPacking_View", "Truck_View");

    private static int checks;
    private static int failures;
    private static int steps;

    private GameJvmTest() {}

    private static void check(String what, boolean ok) {
        ++checks;
        if (!ok) {
            ++failures;
            System.out.println("FAIL: " + what);
        }
    }

    private static List<String> texts(List<Call> calls) {
        return calls.stream().map(Call::text).toList();
    }

    private static void checkTexts(String what, List<String> expected, List<Call> actual) {
        check(what + ": expected " + expected + ", got " + actual, texts(actual).equals(expected));
    }

    private static boolean step() {
        Calls.setStep(++steps);
        return MallGame.step();
    }

    private static void stepFor(int count) {
        for (int i = 0; i < count; ++i) step();
    }

    // Steps until a call `until` accepts arrives (at most `limit` steps); every call seen so far.
    private static List<Call> stepUntil(Predicate<List<Call>> until, int limit, List<Call> seen) {
        for (int i = 0; i < limit && !until.test(seen); ++i) {
            if (!step()) break;
            seen.addAll(Calls.take());
        }
        return seen;
    }

    private static Predicate<List<Call>> arrived(String text) {
        return seen -> seen.stream().anyMatch(c -> c.text().equals(text));
    }

    private static String start(int width, int height, String assets, String... arguments) {
        steps = 0;
        Calls.setStep(0);
        Calls.take();
        return MallGame.start(width, height, assets, arguments);
    }

    private static List<String> traceLines(Path trace) throws IOException {
        return Files.readAllLines(trace);
    }

    private static long linesWith(List<String> lines, String... fragments) {
        return lines.stream().filter(line -> Stream.of(fragments).allMatch(line::contains)).count();
    }

    // The title screen on a 2:1 screen, in a second start: the delays read once the loading is over, pause and
    // resume holding the title's entrance back, the back key opening and closing the exit popup,
    // and the play button tapped in screen pixels from another thread.
    static void titleScreen(String assets, Path scratch) throws IOException, InterruptedException {
        String refused = start(1136, 640, assets, "--headless", "--seconds", "5");
        check("an option of the desktop's frame loop is refused: " + refused,
              refused.startsWith("--seconds belongs to the desktop program's frame loop"));
        refused = start(1136, 640, scratch.resolve("no-assets").toString(), "--headless");
        check("a missing asset folder is refused: " + refused, refused.contains("is not a folder"));
        check("no game runs after a refused start", !MallGame.step());

        // A game in a window (SDL's dummy video driver here), drawing every step, and a start over
        // it while it runs, which replaces it.
        Path replaced = scratch.resolve("replaced.jsonl");
        String windowError = start(568, 320, assets, "--trace", replaced.toString());
        check("the game starts in a window, not \"" + windowError + "\"", windowError.isEmpty());
        boolean running = true;
        for (int i = 0; i < 10; ++i) running &= step();
        check("the game in a window steps", running);
        Path trace = scratch.resolve("title.jsonl");
        String error = start(2048, 1024, assets, "--headless", "--seed", "5", "--trace", trace.toString(),
                             "--settings", scratch.resolve("settings.json").toString());
        check("the game starts, not \"" + error + "\"", error.isEmpty());
        List<String> before = traceLines(replaced);
        check("the game in the window ran 10 steps and was stopped by the new start",
              before.get(0).contains("\"headless\":false") && linesWith(before, "\"frame\":10,") > 0
                  && before.get(before.size() - 1).contains("\"reason\":\"stopped by the app\""));
        checkTexts("the start-up starts analytics and the loading hides the icon ad",
                   List.of("start()", "showIconAd(0,0,0,0)"), Calls.take());
        boolean[] steppedElsewhere = {true};
        Thread other = new Thread(() -> steppedElsewhere[0] = MallGame.step(), "not the game thread");
        other.start();
        other.join();
        check("step on another thread than start's is refused", !steppedElsewhere[0]);

        List<Call> loading = stepUntil(arrived("Show_Level_call(1)"), 2 * LOADING_STEPS, new ArrayList<>());
        checkTexts("the loading's end reads both delays and the title's panel hides the banner",
                   List.of("Show_Level_call(0)", "Show_Level_call(1)", "rectangleBannerHide()"), loading);
        check("the delays are read after 6 s, not at step " + steps, steps == LOADING_STEPS);

        // The title's overlay ad comes 1 s after the title; a pause of 2 s in between holds it back.
        MallGame.pause();
        stepFor(2 * STEPS_PER_SECOND);
        checkTexts("nothing happens while paused", List.of(), Calls.take());
        MallGame.resume();
        int resumed = steps;
        List<Call> entrance = stepUntil(arrived("ShowAlertAD()"), 3 * STEPS_PER_SECOND, new ArrayList<>());
        check("the overlay ad comes 1 s of play after the title, got " + entrance + " " + (steps - resumed)
                  + " steps after the resume",
              steps - resumed == STEPS_PER_SECOND);
        stepFor(3 * STEPS_PER_SECOND);
        Calls.take();

        MallGame.back();
        step();
        checkTexts("the back key opens the exit popup with the box ad",
                   List.of("showRectangleBanner(4)", "showIconAd(0,0,0,0)"), Calls.take());
        stepFor(5 * STEPS_PER_SECOND / 2);
        MallGame.back();
        stepFor(STEPS_PER_SECOND);
        checkTexts("the back key again closes it and the box ad goes", List.of("rectangleBannerHide()"), Calls.take());

        // The play button (998.05, 124.59) on the title, whose root is narrowed to 0.8875 on 2:1.
        float x = (568 + (998.05f - 568) * 0.8875f) / 1136 * 2048, y = (1 - 124.59f / 640) * 1024;
        // The finger is pointer 3 of its gesture, moves a little and is cancelled (the system took
        // the gesture over); then something that is no MotionEvent action.
        Thread ui = new Thread(() -> {
            MallGame.touch(MallGame.TOUCH_DOWN, 3, x, y);
            MallGame.touch(MallGame.TOUCH_MOVE, 3, x + 3, y);
            MallGame.touch(MallGame.TOUCH_CANCEL, 3, x + 3, y);
            MallGame.touch(7, 3, x, y);
        }, "ui");
        ui.start();
        ui.join();
        List<Call> hub = stepUntil(seen -> seen.size() >= 3, 10 * STEPS_PER_SECOND, new ArrayList<>());
        checkTexts("the play button hides the icon ad, and the hub's build the banner, twice",
                   List.of("showIconAd(0,0,0,0)", "rectangleBannerHide()", "rectangleBannerHide()"), hub);
        MallGame.stop();
        check("step after stop does nothing", !MallGame.step());

        List<String> lines = traceLines(trace);
        check("the touch arrives at the play button in design units",
              linesWith(lines, "\"kind\":\"input\"", "\"id\":3", "\"type\":\"down\"", "\"x\":949.6", "\"y\":124.5") == 1);
        check("the move and the cancel follow as a move and an up of the same finger",
              linesWith(lines, "\"kind\":\"input\"", "\"id\":3", "\"type\":\"move\"", "\"x\":951.3") == 1
                  && linesWith(lines, "\"kind\":\"input\"", "\"id\":3", "\"type\":\"up\"", "\"x\":951.3") == 1
                  && linesWith(lines, "\"kind\":\"input\"", "\"id\":3") == 3);
        check("an unknown touch action is dropped and logged", linesWith(lines, "touch action 7 is not one of") == 1);
        check("the step on another thread is logged", linesWith(lines, "step was called on another thread") == 1);
        check("the hub replaces the title", linesWith(lines, "\"class\":\"LevelScreen\"", "\"op\":\"replace\"") == 1);
        check("pause and resume reach the game", linesWith(lines, "\"event\":\"background\"") == 1
                                                   && linesWith(lines, "\"event\":\"foreground\"") == 1);
        check("the trace ends with the stop", lines.get(lines.size() - 1).contains("\"reason\":\"stopped by the app\""));
        check("the settings are kept in the file the app named",
              Files.readString(scratch.resolve("settings.json")).matches("(?s).*\"First_Time\":\\s*true.*"));
    }

    // The visits in the analytics: each one a screen (named as its class), its start, its end.
    private static List<String> visits(List<String> analytics, boolean whole) {
        List<String> views = new ArrayList<>();
        int i = 0;
        for (; i + 2 < analytics.size(); i += 3) {
            String screen = analytics.get(i);
            String view = screen.replaceFirst("^setCurrentScreen\\((\\w+)_Screen,\\1_Screen\\)$", "$1");
            boolean ok = !view.equals(screen) && VIEWS.contains(view)
                         && analytics.get(i + 1).equals("logEvent(" + view + "_Start)")
                         && analytics.get(i + 2).equals("logEvent(" + view + "_End)");
            check("a visit is screen, start, end of one view: " + analytics.subList(i, i + 3), ok);
            if (!ok) return views;
            views.add(view);
        }
        // A short run stops inside a visit.
        check("nothing is left after the last visit: " + analytics.subList(i, analytics.size()),
              whole ? i == analytics.size() : analytics.size() - i <= 2);
        return views;
    }

    private static int stepOf(List<Call> calls, String text) {
        return calls.stream().filter(c -> c.text().equals(text)).mapToInt(Call::step).findFirst().orElse(-1);
    }

    private static void analyticsInOrder(List<Call> calls, boolean whole) {
        List<String> analytics = texts(calls).stream()
            .filter(t -> t.startsWith("start(") || t.startsWith("setCurrentScreen(") || t.startsWith("logEvent("))
            .toList();
        check("analytics start first and once", !analytics.isEmpty() && analytics.get(0).equals("start()")
                                                    && analytics.lastIndexOf("start()") == 0);
        List<String> views = visits(analytics.subList(Math.min(1, analytics.size()), analytics.size()), whole);
        check("the truck comes first, with food packing " + views,
              !views.isEmpty() && views.get(0).equals("FoodPacking_View"));
        if (!whole) return;
        check("food packing hands over to the drive " + views, views.size() >= 2 && views.get(1).equals("Truck_View"));
        check("the checkout ends the trip " + views, views.get(views.size() - 1).equals("CashCounter_View"));
        check("no view twice in a trip " + views, Set.copyOf(views).size() == views.size());
        check("at least three shops before the checkout " + views, views.size() >= 2 + 3 + 1);
    }

    // With a delay of 200 s instead of 120: never two interstitials closer than 200 s, none at a
    // shop opened after 120 s of play (where 120 would have shown one), and each one opens a shop
    // at once, without a fade.
    private static void interstitialsFollowTheDelay(List<Call> calls) {
        List<Integer> at = new ArrayList<>();
        for (int i = 0; i < calls.size(); ++i) {
            if (!calls.get(i).text().equals("interstitialAd()")) continue;
            at.add(calls.get(i).step());
            boolean opensShop = i + 2 < calls.size() && calls.get(i + 1).text().equals("rectangleBannerHide()")
                                && calls.get(i + 2).text().startsWith("setCurrentScreen(")
                                && calls.get(i + 2).step() == calls.get(i).step();
            check("interstitial at step " + calls.get(i).step() + " opens a shop in the same step", opensShop);
        }
        check("an interstitial in the trip", !at.isEmpty());
        int delay = Integer.parseInt(MallActivity.FULL_AD_DELAY) * STEPS_PER_SECOND;
        int previous = LOADING_STEPS;
        for (int step : at) {
            check("interstitial at step " + step + " waits the delay after step " + previous, step - previous >= delay);
            previous = step;
        }
        int firstAd = at.isEmpty() ? Integer.MAX_VALUE : at.get(0);
        check("a shop opened after 120 s of play without an interstitial, before step " + firstAd,
              calls.stream().anyMatch(c -> c.text().startsWith("setCurrentScreen(") && !c.text().contains("FoodPacking")
                                           && !c.text().contains("Truck")
                                           && c.step() > LOADING_STEPS + 120 * STEPS_PER_SECOND && c.step() < firstAd));
    }

    private static void adsAndBannerInOrder(List<Call> calls, boolean whole) {
        List<String> ads = texts(calls).stream().filter(t -> !t.startsWith("setCurrentScreen(") && !t.startsWith("logEvent(")
                                                             && !t.equals("start()")).toList();
        check("the loading hides the icon ad, then the delays are read " + ads.subList(0, Math.min(3, ads.size())),
              ads.size() > 3 && ads.subList(0, 3).equals(
                  List.of("showIconAd(0,0,0,0)", "Show_Level_call(0)", "Show_Level_call(1)")));
        check("the title's overlay ad once", ads.stream().filter(t -> t.equals("ShowAlertAD()")).count() == 1);
        check("no box ad without a popup", ads.stream().noneMatch(t -> t.startsWith("showRectangleBanner(")));
        for (int i = 0; i < calls.size(); ++i) {
            Call c = calls.get(i);
            if (c.text().startsWith("logEvent(") && c.text().endsWith("_End)")) {
                boolean hides = i + 1 < calls.size() && calls.get(i + 1).text().equals("showIconAd(0,0,0,0)")
                                && calls.get(i + 1).step() == c.step();
                check(c + " hides the icon ad in the same step", hides);
            }
            if (c.text().startsWith("setCurrentScreen(")) {
                int s = c.step();
                check(c + " comes with its panel hiding the banner",
                      calls.stream().anyMatch(o -> o.step() == s && o.text().equals("rectangleBannerHide()")));
            }
        }
        if (!whole) return;
        int open = stepOf(calls, "setCurrentScreen(CashCounter_View_Screen,CashCounter_View_Screen)");
        int end = stepOf(calls, "logEvent(CashCounter_View_End)");
        List<Integer> asked = calls.stream().filter(c -> c.text().equals("bannerHeight()")).map(Call::step).toList();
        check("the banner height is asked only in the checkout, every step: " + asked.size() + " times in steps " + open
                  + " to " + end,
              !asked.isEmpty() && asked.size() == end - open && asked.get(0) == open + 1
                  && asked.get(asked.size() - 1) == end);
    }

    // The activity stand-in has no vibrate(I)V: the game's requests are traced as skipped, the
    // missing method is logged once, and vibrate(long) is never called in its place.
    private static void vibrateIsSkipped(List<Call> calls, List<String> lines) {
        check("nothing vibrates", calls.stream().noneMatch(c -> c.text().startsWith("vibrate")));
        long skipped = linesWith(lines, "\"call\":\"vibrate\"", "\"skipped\":\"no method\"");
        check("the game asked to vibrate, and was skipped: " + skipped, skipped > 0
                                                               && skipped == linesWith(lines, "\"call\":\"vibrate\""));
        check("the missing vibrate is logged once",
              linesWith(lines, "\"kind\":\"log\"", "does not offer com/tindlebay/mall/MallActivity.vibrate (I)V") == 1);
    }

    // The bot plays from the start-up on a 16:9 screen: a whole trip to the new hub after the
    // checkout, or its first minute and a half (food packing, to the start of the drive).
    private static void botTrip(String assets, Path scratch, boolean whole) throws IOException, InterruptedException {
        Path trace = scratch.resolve("trip.jsonl");
        String error = start(1920, 1080, assets, "--headless", "--autoplay", "--seed", "3", "--trace", trace.toString());
        check("the game starts with the bot, not \"" + error + "\"", error.isEmpty());
        List<Call> calls = Calls.take();
        String last = whole ? "logEvent(CashCounter_View_End)" : "logEvent(Truck_View_Start)";
        stepUntil(seen -> arrived(last).test(seen) || steps == LOADING_STEPS * 2, TRIP_LIMIT_STEPS, calls);
        // The ad SDK's callbacks come on its own thread in the middle of play and change nothing.
        Thread sdk = new Thread(() -> {
            RewardedAd.onRewardedAdLoaded();
            RewardedAd.onRewardedAdFailedToLoad(3);
            RewardedAd.onUserEarnedReward("coins", 5);
        }, "ad sdk");
        sdk.start();
        sdk.join();
        stepUntil(arrived(last), TRIP_LIMIT_STEPS, calls);
        check("the bot got to " + last + " in " + steps + " steps", arrived(last).test(calls));
        if (whole) {
            int ended = steps;
            // The checkout hands over to a new hub 2 s later with a 1 s fade; its builds hide the banner.
            Predicate<List<Call>> newHub = seen -> seen.stream()
                .filter(c -> c.step() > ended && c.text().equals("rectangleBannerHide()")).count() == 2;
            stepUntil(newHub, 5 * STEPS_PER_SECOND, calls);
            check("a new hub after the checkout", newHub.test(calls));
        }
        MallGame.stop();
        List<String> lines = traceLines(trace);
        analyticsInOrder(calls, whole);
        adsAndBannerInOrder(calls, whole);
        if (whole) {
            interstitialsFollowTheDelay(calls);
            vibrateIsSkipped(calls, lines);
        }
        check("the game ran with the delays it was given",
              linesWith(lines, "\"call\":\"Show_Level_call\"", "\"result\":\"" + MallActivity.FULL_AD_DELAY + "\"") == 1);
        check("no asset is missing", linesWith(lines, "\"kind\":\"missing_asset\"") == 0);
    }

    // As in SDL2's Android project: SDL's thread calls the library's SDL_main, which hands the
    // thread to the activity's runGame() (TitleGame), where the title screen check runs.
    private static void onSdlThread(String assets, Path scratch) throws InterruptedException {
        String library = Stream.of(System.getProperty("java.library.path").split(java.io.File.pathSeparator))
                             .map(folder -> Path.of(folder, System.mapLibraryName("tindlebay")))
                             .filter(Files::exists).findFirst().orElseThrow().toString();
        TitleGame.assets = assets;
        TitleGame.scratch = scratch;
        int[] status = new int[3];
        Thread sdl = new Thread(() -> {
            status[0] = SdlStandIn.runMain(library, "SDL_main", new String[] {"gamecheck.TitleGame"});
            status[1] = SdlStandIn.runMain(library, "SDL_main", new String[] {"gamecheck/NoSuchGame"});
            status[2] = SdlStandIn.runMain(library, "SDL_main", new String[] {});
        }, "SDLThread");
        sdl.start();
        sdl.join();
        check("SDL_main ran the activity's runGame and returned 0, not " + status[0], TitleGame.ran && status[0] == 0);
        check("runGame went through, not " + TitleGame.failed, TitleGame.failed == null);
        check("SDL_main without runGame or without arguments returns 1, not " + status[1] + " " + status[2],
              status[1] == 1 && status[2] == 1);
    }

    private static void removeAll(Path folder) throws IOException {
        try (Stream<Path> paths = Files.walk(folder)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(p);
        }
    }

    public static void main(String[] args) throws IOException, InterruptedException {
        if (args.length != 2 || !(args[1].equals("trip") || args[1].equals("short"))) {
            System.out.println("usage: GameJvmTest ASSET_FOLDER trip|short");
            System.exit(2);
        }
        System.loadLibrary("tindlebay");
        System.loadLibrary("tb_sdl_stand_in");
        // The app shows a banner 64 pixels high, which the checkout makes room for.
        AdBridge.bannerHeightText = "64";
        Path scratch = Files.createTempDirectory("tindlebay-jvm-");
        try {
            check("step before start does nothing", !MallGame.step());
            // The trip first, so that its ad timer starts from nothing, as in a new process.
            botTrip(args[0], scratch, args[1].equals("trip"));
            onSdlThread(args[0], scratch);
        } finally {
            // -Dgamecheck.keep=true keeps the traces and settings for a look after a failure.
            if (Boolean.getBoolean("gamecheck.keep")) System.out.println("kept " + scratch);
            else removeAll(scratch);
        }
        System.out.println(checks + " checks, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
