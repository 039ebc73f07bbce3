#pragma once
// One line of text drawn by SDL_ttf into an RGBA picture: the fill colour over an optional
// outline of another colour, optionally bold. Measuring gives the same size as drawing, so a
// label has its size without a renderer.

#include <string>

#include <SDL_ttf.h>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace tb {

struct TextStyle {
    Color4B color;
    bool bold = false;
    int outlineWidth = 0; // pixels around the glyphs; 0: no outline
    Color4B outlineColor{0, 0, 0, 255};
};

// Width and height of the drawn text, the outline included (empty text: zero width, line height).
Size measureText(TTF_Font* font, const std::string& text, const TextStyle& style);

// The drawn text; an empty image for empty text or when SDL_ttf fails (logged).
RgbaImage renderText(TTF_Font* font, const std::string& text, const TextStyle& style);

} // namespace tb
