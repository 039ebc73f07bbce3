/*
 * Draws one line of text with SDL_ttf into tightly packed RGBA pixels. renderText draws the fill
 * layer and, if an outline is wanted, a second layer that the fill is composited onto. Both layers
 * and measureText set the shared font's style through a scope object that resets it afterwards, so
 * no style leaks into the next use.
 */
#include "engine/ui/text_image.h"

#include <cstring>

#include "engine/base/log.h"

namespace tb {

namespace {

// Sets the font's style for one use; the font is shared by every label of its file and size.
class FontStyleScope {
public:
    FontStyleScope(TTF_Font* font, bool bold, int outline) : font_(font) {
        TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(font_, outline);
    }
    // Runs on early returns too, so a failed render also leaves the font plain.
    ~FontStyleScope() {
        TTF_SetFontStyle(font_, TTF_STYLE_NORMAL);
        TTF_SetFontOutline(font_, 0);
    }
    FontStyleScope(const FontStyleScope&) = delete;
    FontStyleScope& operator=(const FontStyleScope&) = delete;

private:
    TTF_Font* font_;
};

RgbaImage renderLayer(TTF_Font* font, const std::string& text, bool bold, int outline, Color4B color) {
    FontStyleScope scope(font, bold, outline);
    RgbaImage image;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), {color.r, color.g, color.b, color.a});
    if (!drawn) {
        logWarning("label text \"" + text + "\" does not render: " + TTF_GetError());
        return image;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, which is the layout
    // composite indexes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        logWarning("label text \"" + text + "\" does not convert to RGBA: " + SDL_GetError());
        return image;
    }
    SDL_LockSurface(rgba);
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(image.width) * image.height * 4);
    // Copied row by row because a surface's pitch may include padding, while the image has none.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[size_t(y) * image.width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(image.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// Straight-alpha "over": `top` drawn onto `base` with its top-left corner at (x, y).
void composite(RgbaImage& base, const RgbaImage& top, int x, int y) {
    for (int ty = 0; ty < top.height; ++ty) {
        int by = y + ty;
        // Parts of top that fall outside base are skipped.
        if (by < 0 || by >= base.height) continue;
        for (int tx = 0; tx < top.width; ++tx) {
            int bx = x + tx;
            if (bx < 0 || bx >= base.width) continue;
            const uint8_t* src = &top.pixels[(size_t(ty) * top.width + tx) * 4];
            uint8_t* dst = &base.pixels[(size_t(by) * base.width + bx) * 4];
            float sa = src[3] / 255.f, da = dst[3] / 255.f;
            // A half-opaque 200 over an opaque 100 gives alpha 1 and a colour of about 150.
            // Dividing by outA keeps the colour free of its alpha.
            float outA = sa + da * (1 - sa);
            // Both pixels are fully transparent: there is no colour to mix, and the division below
            // would be by zero.
            if (outA <= 0) continue;
            for (int c = 0; c < 3; ++c) dst[c] = uint8_t((src[c] * sa + dst[c] * da * (1 - sa)) / outA + 0.5f);
            dst[3] = uint8_t(outA * 255 + 0.5f);
        }
    }
}

} // namespace

Size measureText(TTF_Font* font, const std::string& text, const TextStyle& style) {
    // The outline has to be set for measuring as well, or the size would lack its border.
    FontStyleScope scope(font, style.bold, style.outlineWidth);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        logWarning("label text \"" + text + "\" cannot be measured: " + TTF_GetError());
        return {};
    }
    return {float(w), float(h)};
}

RgbaImage renderText(TTF_Font* font, const std::string& text, const TextStyle& style) {
    // SDL_ttf treats text of zero width as an error, so empty text must not reach it.
    if (text.empty()) return {};
    // Drawn first because it is also the result when there is no outline or the outline layer
    // fails.
    RgbaImage fill = renderLayer(font, text, style.bold, 0, style.color);
    if (style.outlineWidth <= 0 || fill.pixels.empty()) return fill;
    // At an outline width of 2 this layer is 4 pixels wider and higher than the fill, which is
    // then placed at (2, 2).
    RgbaImage image = renderLayer(font, text, style.bold, style.outlineWidth, style.outlineColor);
    if (image.pixels.empty()) return fill;
    // SDL_ttf grows an outlined line by the outline width on every side.
    composite(image, fill, style.outlineWidth, style.outlineWidth);
    return image;
}

} // namespace tb
