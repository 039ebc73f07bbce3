#pragma once
// Turns a window's mouse, touch-screen and key events into input events in design units: the
// mouse is touch 0 while a button is held; each finger on a touch screen gets the lowest id no
// other touch holds; Escape and the Android back key are the back key.

#include <cstdint>
#include <map>
#include <optional>
#include <set>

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

private:
    Vec2 fromWindowPoint(int x, int y) const;
    int takeFreeId() const;

    SDL_Window* window_;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingerIds_;
};

} // namespace tb
