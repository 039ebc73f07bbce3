#pragma once
// Pictures by asset name, loaded through the active renderer. A missing or broken picture is
// reported once (trace "missing_asset") and replaced by the renderer's placeholder. Without a
// renderer (pure logic tests) every picture is a 64 x 64 stand-in, so sizes stay meaningful.
//
// A picture lives as long as something shows it, and at least until the next scene starts:
// the cache keeps every picture asked for since the running scene started (so a scene that
// drops a sprite and makes it again loads its picture once per visit) and otherwise only
// remembers where the live ones are. When the next scene starts, the pictures only the old
// scenes used are let go as soon as those scenes are gone.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

namespace tb {

class TextureCache {
public:
    static TextureCache& get();

    // The renderer that decodes pictures; nullptr leaves only stand-ins. Clears the cache.
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }

    TexturePtr texture(const std::string& name);
    // A scene starts (or is shown again): from now on, only what it asks for is kept for it.
    void startVisit();
    void clear();

    // Pictures alive now (for the memory benchmark and its tests).
    size_t liveCount() const;

private:
    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, std::weak_ptr<Texture>> known_;
    std::vector<TexturePtr> visit_;
};

} // namespace tb
