// The desktop window's own keys and memory, on SDL's dummy video driver: F11 and Alt+Enter
// toggle fullscreen, the state and the size go into the settings store and come back from it,
// and the cursor hides in fullscreen while the mouse rests.

#include <gtest/gtest.h>

#include "engine/io/key_value_store.h"
#include "engine/platform/sdl/desktop_window.h"
#include "engine/platform/sdl/run_options.h"

namespace tb::test {
namespace {

// Drives a DesktopWindow with hand-made SDL events and chosen clock values, then checks its
// answers against the settings store and the flags of the real SDL window. Nothing goes through
// SDL's event queue: tests call handle and update directly, so they decide the order and the
// timing. Every test gets a fresh window and an empty store, which the DesktopWindow built in the
// test body works on and which outlive it.
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks the window for null.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 640, 480, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The window has to go before the video subsystem it belongs to is shut down.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static SDL_Event keyDown(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.keysym.mod = mod;
        return event;
    }
    SDL_Window* window = nullptr;
    KeyValueStore store;
};

TEST_F(DesktopWindowTest, F11AndAltEnterToggleFullscreenAndTheStoreRemembersIt) {
    DesktopWindow desktop(window, store, false);
    struct Press {
        const char* name;
        SDL_Event event;
        bool toggles;
    };
    const Press presses[] = {
        {"F11", keyDown(SDLK_F11), true},
        {"Alt+Enter", keyDown(SDLK_RETURN, KMOD_LALT), true},
        {"Enter alone", keyDown(SDLK_RETURN), false},
        {"Escape", keyDown(SDLK_ESCAPE), false},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        // The presses share one window, so each starts from the state the last one left: F11
        // enters fullscreen, Alt+Enter leaves it, and the last two must change nothing. Comparing
        // with the state before the press keeps the rows independent of their order.
        const bool before = desktop.isFullscreen();
        EXPECT_EQ(desktop.handle(press.event), press.toggles);
        EXPECT_EQ(desktop.isFullscreen(), press.toggles ? !before : before);
        EXPECT_EQ(store.getBool(DesktopWindow::kFullscreenKey), desktop.isFullscreen());
        // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and includes the plain
        // fullscreen one, so the whole mask is compared; a non-zero test would also accept the
        // other fullscreen mode.
        EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
                  desktop.isFullscreen());
    }
}

TEST_F(DesktopWindowTest, TheCursorHidesInFullscreenWhileTheMouseRests) {
    // The last argument starts the window in fullscreen, which the F11 press further down relies
    // on to get back to a window.
    DesktopWindow desktop(window, store, true);
    // The times below are counted from this reading. The 100 ms kept on either side of the limit
    // absorbs the short gap between building the window and reading the clock.
    const Uint32 start = SDL_GetTicks();
    desktop.update(start + DesktopWindow::kCursorRestMs - 100);
    EXPECT_TRUE(desktop.cursorShown());
    desktop.update(start + DesktopWindow::kCursorRestMs + 100);
    EXPECT_FALSE(desktop.cursorShown());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.timestamp = start + DesktopWindow::kCursorRestMs + 200;
    desktop.handle(motion);
    EXPECT_TRUE(desktop.cursorShown());
    // In a window the cursor always stays.
    desktop.handle(keyDown(SDLK_F11));
    // Ten times the rest limit would hide the cursor in fullscreen, so only the change to a window
    // can keep it shown.
    desktop.update(start + 10 * DesktopWindow::kCursorRestMs);
    EXPECT_TRUE(desktop.cursorShown());
}

TEST_F(DesktopWindowTest, TheRememberedSizeOpensTheNextWindowUnlessTheCommandLineGaveOne) {
    struct Case {
        const char* name;
        int storedWidth, storedHeight;
        bool sizeGiven;
        int width, height;
    };
    // 1136 x 640 is the default of RunOptions and means the stored size was not used. In the last
    // row the height of 600 is fine but is dropped along with the width of 90000: the size is
    // taken as a pair or not at all.
    const Case cases[] = {
        {"remembered", 800, 600, false, 800, 600},
        {"command line wins", 800, 600, true, 1136, 640},
        {"too small to see", 20, 10, false, 1136, 640},
        {"larger than any screen", 90000, 600, false, 1136, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore remembered;
        remembered.setInt(DesktopWindow::kWidthKey, c.storedWidth);
        remembered.setInt(DesktopWindow::kHeightKey, c.storedHeight);
        RunOptions options;
        options.sizeGiven = c.sizeGiven;
        DesktopWindow::recall(options, remembered);
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
    }
}

TEST_F(DesktopWindowTest, AResizedWindowIsRemembered) {
    DesktopWindow desktop(window, store, false);
    SDL_SetWindowSize(window, 900, 700);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_RESIZED;
    // The event's own size fields are zero, so the stored 900 x 700 can only have come from the
    // window.
    desktop.handle(resized);
    EXPECT_EQ(store.getInt(DesktopWindow::kWidthKey), 900);
    EXPECT_EQ(store.getInt(DesktopWindow::kHeightKey), 700);
}

} // namespace
} // namespace tb::test
