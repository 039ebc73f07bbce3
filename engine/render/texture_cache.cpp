#include "engine/render/texture_cache.h"

#include "engine/io/asset_root.h"

namespace tb {

namespace {
// Stands in for pictures when no renderer decodes them (logic tests).
class StandInTexture : public Texture {
public:
    explicit StandInTexture(const std::string& name) : Texture(64, 64, name, true) {}
};
} // namespace

TextureCache& TextureCache::get() {
    static TextureCache instance;
    return instance;
}

void TextureCache::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    cache_.clear();
}

TexturePtr TextureCache::texture(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    AssetRoot& assets = AssetRoot::get();
    TexturePtr texture;
    if (!renderer_) {
        texture = std::make_shared<StandInTexture>(name);
    } else if (auto path = assets.resolve(name); path && assets.exists(name)) {
        texture = renderer_->loadTexture(*path, name);
        if (!texture) assets.reportMissing(name, "picture does not decode");
    } else if (path) {
        assets.reportMissing(name, "no such picture");
    }
    if (!texture && renderer_) texture = renderer_->placeholderTexture();
    cache_.emplace(name, texture);
    return texture;
}

} // namespace tb
