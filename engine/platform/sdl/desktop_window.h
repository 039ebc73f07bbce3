#pragma once
// What a desktop window does for the player apart from the game: borderless fullscreen at the
// desktop's resolution (--fullscreen, F11 or Alt+Enter toggle it), its size and fullscreen state
// remembered in the settings store between runs, and a mouse cursor that hides in fullscreen
// while the mouse rests.

#include <SDL.h>

namespace tb {

class KeyValueStore;
struct RunOptions;

class DesktopWindow {
public:
    static constexpr Uint32 kCursorRestMs = 2000;
    // Keys of the settings store.
    static constexpr const char* kWidthKey = "Window_Width";
    static constexpr const char* kHeightKey = "Window_Height";
    static constexpr const char* kFullscreenKey = "Window_Fullscreen";

    // The window's size and state from the store, where the command line did not say.
    static void recall(RunOptions& options, const KeyValueStore& store);

    DesktopWindow(SDL_Window* window, KeyValueStore& store, bool fullscreen);

    // True when the event was the window's own (a toggle key), so the game does not see it.
    bool handle(const SDL_Event& event);
    // Once per display frame: hides the resting cursor.
    void update(Uint32 nowMs);

    bool isFullscreen() const { return fullscreen_; }
    bool cursorShown() const { return cursorShown_; }

private:
    void setFullscreen(bool on);
    void rememberSize();
    void showCursor(bool shown);

    SDL_Window* window_;
    KeyValueStore& store_;
    bool fullscreen_ = false;
    bool cursorShown_ = true;
    Uint32 lastMotionMs_ = 0;
};

} // namespace tb
