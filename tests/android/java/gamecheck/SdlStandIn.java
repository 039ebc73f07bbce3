package gamecheck;

// SDL's Java side as far as the game sees it: SDL's thread runs the main function of the app's
// library with the activity's arguments (sdl_run_main_stand_in.cpp).
final class SdlStandIn {
    private SdlStandIn() {}

    static native int runMain(String library, String function, String[] arguments);
}
