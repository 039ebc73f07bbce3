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
//
// On a screen that magnifies the design space by more than kSharpScreenScale the cache loads a
// picture from the pack's sharp set (listed_picture_sizes.h) when it has one that fits, and the
// 1x file otherwise (also when the 1x file is not the one the sharp form was drawn with); either
// way the picture keeps its design size.

#include <memory>
#include <optional>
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

    // How many screen pixels a design unit covers, on the axis that magnifies most. Crossing
    // kSharpScreenScale clears the cache, so pictures asked for from then on come from the set
    // that suits the screen (those on show keep theirs).
    void setScreenScale(float scale);
    static constexpr float kSharpScreenScale = 1.25f;

    TexturePtr texture(const std::string& name);
    // A scene starts (or is shown again): from now on, only what it asks for is kept for it.
    void startVisit();
    void clear();

    // Pictures alive now (for the memory benchmark and its tests).
    size_t liveCount() const;

private:
    // The file of `name` at the cache's density, or at 1x when the sharp file is missing or
    // does not fit; the placeholder when neither can be shown.
    TexturePtr load(const std::string& name);
    TexturePtr loadSharp(const std::string& name, const std::optional<ListedSize>& listed);
    // Whether the 1x file is the one the sharp form was drawn with (the pack's table says), so
    // art dropped in over a 1x picture is not hidden by the generated sharp form on big screens.
    static bool sharpFitsPlainFile(const std::string& name);

    Renderer* renderer_ = nullptr;
    int density_ = 1;
    std::unordered_map<std::string, std::weak_ptr<Texture>> known_;
    std::vector<TexturePtr> visit_;
};

} // namespace tb
