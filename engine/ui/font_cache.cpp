/*
 * Opens a font once per name and pixel size and hands out the stored pointer from then on. A
 * lookup goes to the map first, then to the asset file, then to the system fallback. The cache
 * owns the fonts and closes them itself, so callers must not.
 */
#include "engine/ui/font_cache.h"

#include "engine/base/log.h"
#include "engine/io/asset_root.h"

namespace tb {

FontCache& FontCache::get() {
    static FontCache instance;
    return instance;
}

// SDL_ttf counts its starts: holding one of our own keeps the open fonts valid when the runtime
// stops SDL_ttf before this cache goes at process exit.
FontCache::FontCache() {
    started_ = TTF_Init() == 0;
    if (!started_) logError(std::string("SDL_ttf does not start, labels stay empty: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts have to be closed before TTF_Quit; failed entries hold nullptr and are skipped.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& fileName, int pixelSize) {
    auto key = std::make_pair(fileName, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Returns without storing anything, so the same key can still succeed once SDL_ttf is running.
    if (!TTF_WasInit()) return nullptr;

    AssetRoot& assets = AssetRoot::get();
    TTF_Font* font = nullptr;
    if (assets.exists(fileName)) {
        auto path = assets.resolve(fileName);
        font = TTF_OpenFont(path->c_str(), pixelSize);
        if (!font) assets.reportMissing(fileName, std::string("font does not open: ") + TTF_GetError());
    } else {
        assets.reportMissing(fileName, "no such font");
    }
    if (!font) font = openFallback(pixelSize);
    // A failure is stored as nullptr too, so this key is not tried or reported again.
    fonts_.emplace(key, font);
    return font;
}

TTF_Font* FontCache::openFallback(int pixelSize) {
    TTF_Font* font = TTF_OpenFont(kFallbackPath, pixelSize);
    if (!font && !fallbackFailed_) {
        // Limits the log to one line, although each new key may try the fallback again.
        fallbackFailed_ = true;
        logError(std::string("fallback font ") + kFallbackPath +
                 " does not open (install fonts-dejavu-core): " + TTF_GetError());
    }
    return font;
}

} // namespace tb
