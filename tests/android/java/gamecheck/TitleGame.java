package gamecheck;

import java.nio.file.Path;

// The activity's side of SDL's thread: runGame() is what the game's SDL_main calls there, and it
// runs the MallGame loop of the title screen check.
final class TitleGame {
    static String assets;
    static Path scratch;
    static boolean ran;
    static Exception failed;

    private TitleGame() {}

    public static void runGame() {
        ran = true;
        try {
            GameJvmTest.titleScreen(assets, scratch);
        } catch (Exception e) {
            failed = e;
        }
    }
}
