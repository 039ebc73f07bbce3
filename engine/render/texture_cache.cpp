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
    clear();
}

void TextureCache::clear() {
    known_.clear();
    visit_.clear();
}

void TextureCache::startVisit() {
    visit_.clear();
    // Forget the names whose pictures are gone, so the map does not grow with every name ever used.
    std::erase_if(known_, [](const auto& entry) { return entry.second.expired(); });
}

size_t TextureCache::liveCount() const {
    size_t live = 0;
    for (const auto& entry : known_) live += entry.second.expired() ? 0 : 1;
    return live;
}

TexturePtr TextureCache::texture(const std::string& name) {
    if (auto it = known_.find(name); it != known_.end())
        if (TexturePtr alive = it->second.lock()) return alive;
    AssetRoot& assets = AssetRoot::get();
    TexturePtr texture;
    if (!renderer_) {
        texture = std::make_shared<StandInTexture>(name);
    } else if (auto path = assets.resolve(name); path && assets.exists(name)) {
        std::string error;
        texture = renderer_->loadTexture(*path, name, error);
        if (!error.empty()) assets.reportMissing(name, error);
        else if (!texture) assets.reportMissing(name, "picture does not decode");
    } else if (path) {
        assets.reportMissing(name, "no such picture");
    }
    if (!texture && renderer_) texture = renderer_->placeholderTexture();
    if (!texture) return nullptr;
    known_[name] = texture;
    visit_.push_back(texture);
    return texture;
}

} // namespace tb
