#pragma once
// Scripted input, one JSON object a line, in design coordinates of the screen (origin
// bottom-left, 1136 x 640 whatever the window size):
//   {"t": 2.5, "type": "down", "x": 998, "y": 124}        touch id 0
//   {"t": 2.6, "type": "move", "x": 990, "y": 130, "id": 1}
//   {"t": 3.0, "type": "key", "key": "back"}
// --input replays such a file and --record writes live input in the same form, so a seed and
// a recording replay a session exactly.

#include <istream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace tb {

struct InputEvent {
    enum class Type { Down, Move, Up, Key };
    double time = 0; // game seconds
    Type type = Type::Down;
    int id = 0;      // touches
    Vec2 location;   // touches, design units
    int keyCode = 0; // keys (tb::KeyCode)
    bool operator==(const InputEvent&) const = default;
};

struct InputScript {
    std::vector<InputEvent> events; // in time order (equal times keep their file order)
    std::string error;              // one line naming the source and line; empty when fine
    bool ok() const { return error.empty(); }
};

// `source` names the input in error messages.
InputScript parseInputScript(std::istream& in, const std::string& source);
InputScript loadInputScript(const std::string& path);

// One line (without newline) that parseInputScript reads back as `event`.
std::string formatInputEvent(const InputEvent& event);

} // namespace tb
