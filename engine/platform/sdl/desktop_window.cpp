/*
 * Links an SDL window to the settings store. recall needs no window and fills in RunOptions; the
 * constructor then applies the fullscreen state, handle reacts to keys, mouse motion and resizes,
 * and update hides the cursor. Fullscreen changes go through setFullscreen, which keeps the
 * window, fullscreen_ and the store in agreement.
 */
#include "engine/platform/sdl/desktop_window.h"

#include "engine/base/log.h"
#include "engine/io/key_value_store.h"
#include "engine/platform/sdl/run_options.h"

namespace tb {

namespace {
constexpr int kSmallest = 200, kLargest = 16384;

bool toggleKey(const SDL_KeyboardEvent& key) {
    // Holding the key sends repeats, which would flip the mode back and forth.
    if (key.repeat) return false;
    const SDL_Keycode code = key.keysym.sym;
    return code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}
} // namespace

void DesktopWindow::recall(RunOptions& options, const KeyValueStore& store) {
    if (!options.sizeGiven) {
        // The pair is taken or dropped as a whole: a stored 100x640 leaves both values in options
        // as they were.
        const int width = store.getInt(kWidthKey, options.width), height = store.getInt(kHeightKey, options.height);
        // A store edited by hand or from another screen cannot open a window nobody can see.
        if (width >= kSmallest && width <= kLargest && height >= kSmallest && height <= kLargest) {
            options.width = width;
            options.height = height;
        }
    }
    options.fullscreen = options.fullscreen || store.getBool(kFullscreenKey, false);
}

DesktopWindow::DesktopWindow(SDL_Window* window, KeyValueStore& store, bool fullscreen)
    : window_(window), store_(store) {
    setFullscreen(fullscreen);
    lastMotionMs_ = SDL_GetTicks();
}

bool DesktopWindow::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (!toggleKey(event.key)) return false;
        setFullscreen(!fullscreen_);
        return true;
    case SDL_MOUSEMOTION:
        lastMotionMs_ = event.motion.timestamp;
        showCursor(true);
        return false;
    case SDL_WINDOWEVENT:
        // Fullscreen sizes are not stored, so the stored size stays that of the window.
        if (event.window.event == SDL_WINDOWEVENT_RESIZED && !fullscreen_) rememberSize();
        return false;
    default: return false;
    }
}

void DesktopWindow::update(Uint32 nowMs) {
    // With motion last seen at 5000 ms, the cursor hides from 7000 ms on.
    if (fullscreen_ && cursorShown_ && nowMs - lastMotionMs_ >= kCursorRestMs) showCursor(false);
}

void DesktopWindow::setFullscreen(bool on) {
    // SDL returns 0 on success. On failure the method leaves before changing fullscreen_ or the
    // store, so both keep the earlier state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning(std::string("window: fullscreen cannot be switched ") + (on ? "on" : "off") + ": " + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    store_.setBool(kFullscreenKey, on);
    // Without this, a cursor hidden in fullscreen would stay hidden in the window until the mouse
    // moved.
    if (!on) showCursor(true);
}

void DesktopWindow::rememberSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    store_.setInt(kWidthKey, width);
    store_.setInt(kHeightKey, height);
}

void DesktopWindow::showCursor(bool shown) {
    if (shown == cursorShown_) return;
    cursorShown_ = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace tb
