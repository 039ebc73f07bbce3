#pragma once
// Cuts triangles to a pixel rectangle before the software renderer draws them. SDL's software
// renderer mapped the picture wrongly onto triangles that reach far outside the target (a
// full-screen background with its margins showed a sheared half), and our own textured triangles
// (textured_triangles.h) keep their sums in range when they lie inside; so headless frames draw
// only triangles that lie inside. Colours and texture coordinates are interpolated linearly along
// the cut edges, which is exact for the affine mapping a triangle has.

#include <vector>

#include <SDL.h>

namespace tb {

// Appends to `out` the triangles (as a flat vertex list, three per triangle) covering the part
// of triangle (a, b, c) inside [x0, x1] x [y0, y1]; nothing when it lies outside.
void clipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float x0, float y0, float x1, float y1,
                  std::vector<SDL_Vertex>& out);

// Splits every triangle of the flat list with an edge longer than `maxEdge` pixels at its edges
// midpoints until none is (exact for the affine mapping). SDL's software triangle filler crashed
// on large turned pictures stretched to wide screens, drawn as two large triangles; it still
// fills the flat-coloured ones.
void splitLargeTriangles(std::vector<SDL_Vertex>& triangles, float maxEdge);

} // namespace tb
