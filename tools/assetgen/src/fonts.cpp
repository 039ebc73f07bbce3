#include "tools/assetgen/src/producers.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tb::assetgen {

std::string copyFont(const ManifestEntry& e, const std::string& outDir) {
    // The Debian font packages install under /usr/share/fonts; search it by file name so the
    // manifest does not depend on each package's folder layout.
    std::string from = e.recipe.get("from");
    std::error_code ec;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            if (it->path().filename() == from) {
                fs::copy_file(it->path(), fs::path(outDir) / e.name, fs::copy_options::overwrite_existing, ec);
                if (ec) return "cannot copy " + it->path().string() + ": " + ec.message();
                return "";
            }
        }
    }
    return "font file " + from + " not found; install the Debian package " + e.recipe.get("package") +
           " (scripts/setup.sh does)";
}

} // namespace tb::assetgen
