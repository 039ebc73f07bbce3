/*
 * Picks the texture for a particle config: a named file first, then the embedded picture, then a
 * placeholder. loadParticleTexture decides the order, while embeddedTexture unpacks, decodes and
 * uploads the embedded bytes and reports whichever step failed.
 */
#include "engine/fx/particle_texture.h"

#include "engine/fx/image_decode.h"
#include "engine/fx/inflate.h"
#include "engine/io/asset_root.h"
#include "engine/render/texture_cache.h"

namespace tb {

namespace {
// "fx/fire.plist" with "spark.png" gives "fx/spark.png"; a list name without a slash leaves the
// file name unchanged.
std::string siblingName(const std::string& plistName, const std::string& fileName) {
    size_t slash = plistName.rfind('/');
    return slash == std::string::npos ? fileName : plistName.substr(0, slash + 1) + fileName;
}

// The embedded picture, or nullptr after reporting why it could not be used.
TexturePtr embeddedTexture(const ParticleConfig& config, const std::string& plistName, Renderer& renderer) {
    std::string error;
    std::optional<std::vector<uint8_t>> image = embeddedPictureFile(config, error);
    std::optional<RgbaImage> pixels;
    if (image) pixels = decodeImage(*image, error);
    TexturePtr texture = pixels ? renderer.createTexture(*pixels, plistName) : nullptr;
    if (pixels && !texture) error = "the renderer refused the decoded picture";
    if (!texture) AssetRoot::get().reportMissing(plistName, "embedded texture: " + error);
    return texture;
}
} // namespace

std::optional<std::vector<uint8_t>> embeddedPictureFile(const ParticleConfig& config, std::string& error) {
    if (config.textureImageDataBroken) {
        error = "textureImageData is not base64";
        return std::nullopt;
    }
    // Some tools embed the picture unpacked.
    if (!imageTypeFromMagic(config.textureImageData).empty()) return config.textureImageData;
    // Bytes without a known picture signature are taken to be compressed, and the size limit
    // applies to the unpacked result.
    return inflateZlibOrGzip(config.textureImageData, kMaxEmbeddedPictureBytes, error);
}

TexturePtr loadParticleTexture(const ParticleConfig& config, const std::string& plistName) {
    Renderer* renderer = TextureCache::get().renderer();
    const bool named = !config.textureFileName.empty();
    const std::string fileName = named ? siblingName(plistName, config.textureFileName) : std::string();
    const bool embeds = !config.textureImageData.empty() || config.textureImageDataBroken;

    // The disk is probed only when an embedded picture could step in; otherwise the cache gets the
    // name whether or not the file exists.
    if (named && (!embeds || AssetRoot::get().exists(fileName))) return TextureCache::get().texture(fileName);
    if (renderer && embeds) {
        if (TexturePtr texture = embeddedTexture(config, plistName, *renderer)) return texture;
    }
    // The named file was not found and the embedded picture gave no texture, so the cache is asked
    // for the name after all.
    if (named) return TextureCache::get().texture(fileName);
    if (!renderer) return TextureCache::get().texture(plistName);
    // With embedded data, embeddedTexture has already reported the reason by now.
    if (!embeds) AssetRoot::get().reportMissing(plistName, "the particle file names no texture");
    return renderer->placeholderTexture();
}

} // namespace tb
