#pragma once
// Runs external encoders (espeak-ng, lame, oggenc) without a shell, so file names with blanks
// need no quoting.
#include <string>
#include <vector>

namespace tb::assetgen {

// Returns the exit status (127 when the program could not be started). Output of the program
// goes to logPath when given, else it is discarded.
int runProcess(const std::vector<std::string>& argv, const std::string& logPath = "");

} // namespace tb::assetgen
