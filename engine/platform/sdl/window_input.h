#pragma once
// Turns a window's mouse, touch-screen and key events into input events in design units: the
// mouse is touch 0 while a button is held; each finger on a touch screen gets the lowest id no
// other touch holds; Escape and the Android back key are the back key.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/platform/sdl/input_script.h"

union SDL_Event;
struct SDL_Window;

namespace tb {

class WindowInput {
public:
    // Touch events from SDL's touch-to-mouse emulation are ignored here; fingers arrive as fingers.
    explicit WindowInput(SDL_Window* window);

    // The input event `event` stands for, stamped with `gameTime`; nothing for other events.
    std::optional<InputEvent> translate(const SDL_Event& event, double gameTime);
    // The window loses the player (focus gone, minimised): every touch still held ends where it
    // was last seen, as the Android side ends a cancelled gesture; the button or finger coming
    // back up later, perhaps over another window, is not heard again.
    std::vector<InputEvent> liftAll(double gameTime);

private:
    struct Held {
        int id;
        Vec2 at;
    };
    Vec2 fromWindowPoint(int x, int y) const;
    int takeFreeId() const;

    SDL_Window* window_;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::map<int64_t, Held> fingers_;
};

} // namespace tb
