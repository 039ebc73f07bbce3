#pragma once
// The game as the Android app's activity drives it: the app owns the frame loop and the input,
// the game owns everything else. One GameHost per process (get()); the JNI entry points of
// com.tindlebay.mall.MallGame (mall_game_jni.cpp) are thin calls of these.
//
// Threads: start, step and stop belong to the game thread, the thread that called start (the
// JNI environment the bridge and analytics use is that thread's). touch, back, pause and resume
// may come from any thread (Android's UI thread): they are queued and take effect at the start
// of the next step, in the order they came.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/sdl/run_options.h"

struct SDL_Window;

namespace tb {
class SdlRenderer;
}

class GameHost {
public:
    static GameHost& get();

    // Boots the game on a screen of `width` x `height` pixels reading its files from
    // `assetFolder`. `arguments` are the program's options that make sense inside an app:
    // --settings FILE (persisted settings; memory only without), --seed N, --trace FILE,
    // --headless (no window, no sound device), --autoplay (the game's bot plays). A game still
    // running is stopped first. Returns "" when the game runs, otherwise what was wrong.
    std::string start(int width, int height, const std::string& assetFolder, const std::vector<std::string>& arguments);
    // One fixed step of 1/60 s (none while paused) and, with a window, one drawn frame. False
    // once the game has ended (the child confirmed leaving on the title screen) or before start.
    bool step();
    // Tears the game down (the trace gets its end record); start may follow.
    void stop();

    // Android's MotionEvent actions, for one pointer: x, y in screen pixels from the top left.
    enum TouchAction { kDown = 0, kUp = 1, kMove = 2, kCancel = 3 };
    void touch(int action, int pointerId, float x, float y);
    void back();
    // Background and foreground: the frame loop stops and starts again (music keeps its state).
    void pause();
    void resume();

private:
    struct Pending {
        enum class Kind { Touch, Back, Pause, Resume };
        Kind kind = Kind::Touch;
        int action = 0, pointerId = 0;
        float x = 0, y = 0; // screen pixels
    };
    bool onGameThread(const char* operation);
    void queue(Pending pending);
    void queue(Pending::Kind kind);
    void deliverPending();
    void deliverTouch(const Pending& touch);
    void setBackground(bool background);
    bool startServices();
    void presentFrame();

    bool running_ = false;
    bool sdlStarted_ = false;
    bool background_ = false;
    std::thread::id gameThread_;
    tb::RunOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<tb::SdlRenderer> renderer_;

    std::mutex queueMutex_;
    std::vector<Pending> queue_;
    int screenWidth_ = 1, screenHeight_ = 1;
};
