#pragma once
// Where the program finds its asset pack when --assets is not given: next to its own location,
// so an installed game (bin/ beside share/tindlebay/assets) and the build tree (app/ beside
// assets/) both start wherever they were moved, and no build path is baked into the program.

#include <string>
#include <vector>

namespace tb {

// The folders tried, in order, for a program whose executable lies in `programDir`.
std::vector<std::string> assetFolderCandidates(const std::string& programDir);

// The pack for the running executable: the TINDLEBAY_ASSETS environment variable when it is set
// (a pack kept elsewhere), else the first candidate that exists; when none does, the installed
// location (so the warning names where the pack belongs).
std::string findAssetFolder();

} // namespace tb
