#pragma once
// Which SDL copy draws a textured quad. Most of what the game draws is a picture on a rectangle,
// upright or turned: SDL's software renderer draws that with a copy (SDL_RenderCopyEx, a blit)
// far faster than with two textured triangles, whose per-pixel mapping is its slowest path. (An
// accelerated renderer is the other way round: it batches geometry, and a copy costs it more.) A quad is a copy when it
// carries one colour and maps an axis-aligned part of its picture onto a rectangle (any size, any turn, mirrored or
// not); anything else stays geometry.

#include <optional>

#include <SDL.h>

namespace tb {

struct QuadCopy {
    SDL_Rect source;  // texture pixels
    SDL_FRect target; // target pixels, before the turn; an upright copy's edges on whole pixels
    double angle;     // degrees clockwise on the screen, about the target's centre
    SDL_RendererFlip flip;
    SDL_Color color;
};

// `quad` holds the corners in any order around the quad, each with its texture coordinates
// (0..1) and colour, in target pixels; `textureWidth` x `textureHeight` is the picture's size.
// nullopt when no copy draws exactly this quad.
std::optional<QuadCopy> quadAsCopy(const SDL_Vertex quad[4], int textureWidth, int textureHeight);

} // namespace tb
