#pragma once
// Widgets draw their pictures themselves instead of through child sprites: a node's colour and
// opacity do not reach its children, and the game fades and tints buttons and menu items
// directly.

#include <string>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace tb {

class Node;

// Normalised picture coordinates of a quad's edges, (0,0) top-left; swapping left and right
// (or top and bottom) mirrors the picture.
struct UvBox {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// The picture of that asset name from the texture cache; an empty name means none.
TexturePtr pictureOrNone(const std::string& name);

// Where a picture of its own size (times `zoom`) sits centred on a node of `content` size.
Rect centredPicture(const Size& content, const Texture& picture, float zoom = 1);

// The node's own colour and opacity as a vertex colour.
Color4B nodeColor(const Node& node);
// The whole picture, mirrored as the node's flips say.
UvBox nodeUv(const Node& node);

// Draws `texture` over `local` (a rectangle of the node's space mapped to the world by
// `toWorld`). Nothing is drawn for a null texture or a fully transparent colour.
void drawPicture(Renderer& renderer, const Affine& toWorld, const Texture* texture, const Rect& local, const UvBox& uv,
                 Color4B color, BlendMode blend = BlendMode::Normal);

} // namespace tb
