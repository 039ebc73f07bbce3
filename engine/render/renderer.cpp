/*
 * Supplies the default quad: two triangles sharing the diagonal from corner 0 to corner 2, one
 * colour throughout, handed to the backend's drawTriangles.
 */
#include "engine/render/renderer.h"

namespace tb {

void Renderer::drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color4B color,
                        BlendMode blend) {
    std::vector<Vertex> vertices(4);
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], color, uvs[i]};
    static const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, vertices, indices, blend);
}

} // namespace tb
