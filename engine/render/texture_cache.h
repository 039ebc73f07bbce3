#pragma once
// Pictures by asset name, loaded once through the active renderer. A missing picture is
// reported once (trace "missing_asset") and replaced by the renderer's placeholder. Without a
// renderer (pure logic tests) every picture is a 64 x 64 stand-in, so sizes stay meaningful.

#include <string>
#include <unordered_map>

#include "engine/render/renderer.h"

namespace tb {

class TextureCache {
public:
    static TextureCache& get();

    // The renderer that decodes pictures; nullptr leaves only stand-ins. Clears the cache.
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }

    TexturePtr texture(const std::string& name);
    void clear() { cache_.clear(); }

private:
    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, TexturePtr> cache_;
};

} // namespace tb
