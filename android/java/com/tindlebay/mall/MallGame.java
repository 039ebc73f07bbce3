package com.tindlebay.mall;

// The game in libtindlebay.so, as the activity drives it. start, step and stop are called on one
// thread, the game thread; touch, back, pause and resume may come from any thread and take
// effect at the next step. See android/README.md.
public final class MallGame {
    // MotionEvent's actions for one pointer.
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_UP = 1;
    public static final int TOUCH_MOVE = 2;
    public static final int TOUCH_CANCEL = 3;

    private MallGame() {}

    // Boots the game on a screen of width x height pixels with its files in assetFolder;
    // arguments: "--settings", FILE; "--seed", N; "--trace", FILE; "--headless"; "--autoplay".
    // Returns "" when the game runs, otherwise what was wrong. A game still running is stopped first.
    public static native String start(int width, int height, String assetFolder, String[] arguments);

    // One step of 1/60 s and, with a window, one frame; call it 60 times a second. False once
    // the child has left the game (the activity should finish) or before start.
    public static native boolean step();

    // Tears the game down; start may follow.
    public static native void stop();

    // One pointer of a MotionEvent: x and y in screen pixels from the top left.
    public static native void touch(int action, int pointerId, float x, float y);

    public static native void back();

    public static native void pause();

    public static native void resume();
}
