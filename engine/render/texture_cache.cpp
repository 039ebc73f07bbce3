/*
 * Hands out pictures by name, loading each through the renderer when no live one is known. known_
 * holds weak pointers and only finds pictures; visit_ holds strong ones and keeps what was loaded
 * during the visit alive. A load tries the sharp file if the density asks for it, then the 1x
 * file, then a placeholder. Changing the renderer or crossing the density threshold empties both
 * containers.
 */
#include "engine/render/texture_cache.h"

#include "engine/io/asset_root.h"
#include "engine/render/listed_picture_sizes.h"
#include "engine/render/picture_header.h"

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
    // Pictures made by the former renderer must not be found again under the new one.
    clear();
}

void TextureCache::clear() {
    known_.clear();
    visit_.clear();
}

void TextureCache::startVisit() {
    // Released before the sweep below, so that pictures held by nothing else have expired by then
    // and their names go too.
    visit_.clear();
    // Forget the names whose pictures are gone, so the map does not grow with every name ever used.
    std::erase_if(known_, [](const auto& entry) { return entry.second.expired(); });
}

size_t TextureCache::liveCount() const {
    size_t live = 0;
    for (const auto& entry : known_) live += entry.second.expired() ? 0 : 1;
    return live;
}

void TextureCache::setScreenScale(float scale) {
    // A scale of exactly 1.25 stays at 1x. Going from 1.5 to 2 keeps density 2, so the cache is
    // left alone.
    const int density = scale > kSharpScreenScale ? kSharpDensity : 1;
    if (density == density_) return;
    density_ = density;
    clear();
}

TexturePtr TextureCache::texture(const std::string& name) {
    if (auto it = known_.find(name); it != known_.end())
        if (TexturePtr alive = it->second.lock()) return alive;
    TexturePtr texture = renderer_ ? load(name) : std::make_shared<StandInTexture>(name);
    // A null result is not remembered, so the next request tries again.
    if (!texture) return nullptr;
    // Replaces an expired entry as well. Placeholders are stored like pictures, so a broken file
    // is not loaded and reported again while its placeholder lives.
    known_[name] = texture;
    visit_.push_back(texture);
    return texture;
}

TexturePtr TextureCache::load(const std::string& name) {
    AssetRoot& assets = AssetRoot::get();
    const std::optional<ListedSize> listed = packPictureSizes().of(name);
    if (density_ > 1)
        if (TexturePtr sharp = loadSharp(name, listed)) return sharp;
    TexturePtr texture;
    if (auto path = assets.resolve(name); path && assets.exists(name)) {
        std::string error;
        // Both results may be set: a placeholder of the right size comes with an error, which is
        // reported while the placeholder is still used.
        texture = renderer_->loadTexture({*path, name, 1, listed}, error);
        if (!error.empty()) assets.reportMissing(name, error);
        else if (!texture) assets.reportMissing(name, "picture does not decode");
    } else if (path) {
        assets.reportMissing(name, "no such picture");
        if (listed) texture = renderer_->sizedPlaceholder(listed->width, listed->height, name);
    }
    return texture ? texture : renderer_->placeholderTexture();
}

TexturePtr TextureCache::loadSharp(const std::string& name, const std::optional<ListedSize>& listed) {
    AssetRoot& assets = AssetRoot::get();
    const std::string sharpName = std::string(kSharpFolder) + "/" + name;
    if (!AssetRoot::isSafeName(name) || !assets.exists(sharpName)) return nullptr;
    std::string error;
    TexturePtr texture;
    if (sharpFitsPlainFile(name))
        texture = renderer_->loadTexture({*assets.resolve(sharpName), name, density_, listed}, error);
    else error = "it was drawn from another " + name;
    // A texture that comes with an error is a placeholder, and the real 1x picture is better than
    // that.
    if (texture && error.empty()) return texture;
    if (error.empty()) error = "picture does not decode";
    assets.reportMissing(sharpName, error + "; the 1x picture is shown");
    return nullptr;
}

bool TextureCache::sharpFitsPlainFile(const std::string& name) {
    const std::optional<uint32_t> drawnFrom = packPictureSizes().sharpDrawnFrom(name);
    AssetRoot& assets = AssetRoot::get();
    // With no checksum listed or no 1x file there is nothing to compare, and the sharp form is
    // accepted.
    if (!drawnFrom || !assets.exists(name)) return true;
    // A 1x file that cannot be read is no other picture: its sharp form is still the one to show.
    std::string error;
    const std::optional<std::vector<uint8_t>> plain = readPictureFile(*assets.resolve(name), error);
    return !plain || fileChecksum(plain->data(), plain->size()) == *drawnFrom;
}

} // namespace tb
