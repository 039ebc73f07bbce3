#pragma once
// Textured triangles for the software renderer, drawn by us rather than by SDL's software
// triangle filler. That filler takes the nearest texel only, so a mesh on a page that asks for a
// linear filter came out blocky when magnified while the pictures around it (drawn as copies,
// which SDL does filter) were smooth; and it maps the picture a texel short (the last column and
// row never show: a 4-texel ramp showed three steps, a 2 x 2 picture one colour). The renderer
// draws textured triangles here, into a picture of its own, and hands SDL that picture as a plain
// copy with the wanted blend.
//
// Coverage goes by pixel centres, with positions snapped to a sixteenth of a pixel and the
// top-left rule on the edges, so two triangles sharing an edge cover each of its pixels exactly
// once: a translucent mesh shows no seams, brighter or missing.

#include <cstddef>
#include <cstdint>

#include <SDL.h>

namespace tb {

// 32-bit pixels with alpha in the top byte (SDL_PIXELFORMAT_ARGB8888), `pitch` bytes a row.
struct ArgbPixels {
    uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(pixels + ptrdiff_t(y) * pitch); }
};

// How a pixel takes its colour from the picture: the texel under its centre, or the four texels
// around it weighted by distance.
enum class Sampling { Nearest, Linear };

// Draws `count` / 3 triangles (three vertices each; positions in the target's pixels offset by
// (originX, originY), texture coordinates 0..1 over `picture`) onto `target`: each pixel takes the
// picture as `sampling` says (clamped at the picture's edges), times the colour interpolated
// between the vertices, laid over what `target` holds (colours not premultiplied). Only pixels of
// `target` are touched, whatever the positions.
void drawTexturedTriangles(const SDL_Vertex* vertices, size_t count, const ArgbPixels& picture, Sampling sampling,
                           const ArgbPixels& target, int originX, int originY);

} // namespace tb
