#pragma once
// Hands input events to the event dispatcher: scripted ones when their time comes, live ones at
// once. Every delivered event is traced ({"kind":"input"}), so a replay can be compared with the
// run it was recorded from.

#include <vector>

#include "engine/platform/sdl/input_script.h"

namespace tb {

// One event to the dispatcher now. A key is a press followed by its release.
void deliverInputEvent(const InputEvent& event);

class InputPlayer {
public:
    InputPlayer() = default;
    explicit InputPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}

    // Delivers every event whose time is at or before `gameTime`.
    void deliverDue(double gameTime);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

} // namespace tb
