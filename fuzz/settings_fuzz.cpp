// The settings file reader: any bytes give settings within the limits or are refused.

#include "engine/io/settings_file.h"
#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::fuzz::startRun();
    std::string error;
    auto contents = tb::parseSettings(tb::fuzz::text(data, size), error);
    if (contents && contents->values.size() > tb::kMaxSettings) __builtin_trap();
    if (!contents && error.empty()) __builtin_trap(); // a refusal always says why
    return 0;
}
