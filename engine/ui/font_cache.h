#pragma once
// Opened TTF fonts by asset file name and pixel size, kept for the life of the program. A font
// file that is missing or does not open is reported once (trace "missing_asset") and replaced by
// DejaVu Sans from the system's fonts-dejavu-core, so the text still shows.

#include <map>
#include <string>
#include <utility>

#include <SDL_ttf.h>

namespace tb {

class FontCache {
public:
    static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontCache& get();

    // nullptr only when neither the file nor the fallback opens (logged).
    TTF_Font* font(const std::string& fileName, int pixelSize);

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

private:
    FontCache();
    TTF_Font* openFallback(int pixelSize);

    bool started_ = false;
    bool fallbackFailed_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace tb
