/*
 * Builds picture names from a counted range and keeps those the asset root has.
 */
#include "engine/fx/animation.h"

#include "engine/io/asset_root.h"

namespace tb {

std::vector<std::string> numberedFrames(const std::string& prefix, int from, int to) {
    std::vector<std::string> names;
    const int step = to >= from ? 1 : -1;
    for (long long k = from;; k += step) {
        std::string name = prefix + std::to_string(k) + ".png";
        if (AssetRoot::get().exists(name)) names.push_back(std::move(name));
        // Testing after the name is tried includes `to` itself: 3 to 1 tries 3, 2, 1.
        if (k == to) break;
    }
    return names;
}

} // namespace tb
