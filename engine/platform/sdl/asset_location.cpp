/*
 * Works out the asset folder by building candidate paths from the executable's folder and testing
 * them on disk.
 */
#include "engine/platform/sdl/asset_location.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

namespace tb {

std::vector<std::string> assetFolderCandidates(const std::string& programDir) {
    const std::filesystem::path here(programDir);
    // For "/opt/game/bin/" these become /opt/game/share/tindlebay/assets and /opt/game/assets; the
    // ".." is folded in the text alone, without touching the disk.
    return {
        (here / ".." / "share" / "tindlebay" / "assets").lexically_normal().string(), // installed
        (here / ".." / "assets").lexically_normal().string(),                         // build tree
    };
}

std::string findAssetFolder() {
    if (const char* env = std::getenv("TINDLEBAY_ASSETS"); env && *env) return env;
    // Stays "." when SDL cannot tell the location, so the search starts from the current folder.
    std::string programDir = ".";
    if (char* base = SDL_GetBasePath()) {
        programDir = base;
        SDL_free(base);
    }
    const std::vector<std::string> candidates = assetFolderCandidates(programDir);
    std::error_code ec;
    for (const std::string& folder : candidates)
        if (std::filesystem::is_directory(folder, ec)) return folder;
    return candidates.front();
}

} // namespace tb
