// The input-script reader: any bytes give events or a refusal naming the line, and every event
// read writes out as a line that reads back as the same event.

#include <sstream>

#include "engine/platform/sdl/input_script.h"
#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::fuzz::startRun();
    std::istringstream in{std::string(tb::fuzz::text(data, size))};
    tb::InputScript script = tb::parseInputScript(in, "fuzz.jsonl");
    for (const tb::InputEvent& event : script.events) {
        std::istringstream line(tb::formatInputEvent(event) + "\n");
        tb::InputScript again = tb::parseInputScript(line, "formatted");
        if (!again.ok() || again.events.size() != 1 || !(again.events[0] == event)) __builtin_trap();
    }
    return 0;
}
