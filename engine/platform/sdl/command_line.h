#pragma once
// The program's command line. Parsing only reads and checks; nothing is opened for writing.

#include <string>
#include <vector>

#include "engine/platform/sdl/run_options.h"

namespace tb {

struct CommandLine {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    RunOptions options;
    // One line naming the bad option or file (Outcome::Error).
    std::string error;
};

// `args` without the program name. `defaultAssetDir` is used when --assets is not given.
// Without --seed a random seed is drawn (options.seedGiven stays false).
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& defaultAssetDir);

// The --help text.
std::string usageText();

} // namespace tb
