/*
 * Answers a tap test by drawing one sprite alone off screen and copying a single pixel back. The
 * tap point goes from the parent's space to world space and then to target pixels; the finished
 * picture goes to the reader, which turns its rows upside down on the way into its buffer. The
 * reader belongs to the one shared instance, so every test overwrites the result before it.
 */
#include "game/physics/pixel_collision.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

void PixelCollision::PixelReaderNode::read(const tb::RgbaImage& target) {
    // The cast cuts toward zero, so callers pass floored coordinates: -0.5 must arrive as -1,
    // outside the target, not as column or row 0.
    const int x0 = int(readPoint.x), y0 = int(readPoint.y);
    const int width = std::max(0, int(std::lround(readSize.width)));
    const int height = std::max(0, int(std::lround(readSize.height)));
    const size_t needed = size_t(width) * size_t(height) * 4;
    if (readBuffer.size() < needed) readBuffer.resize(needed);
    uint8_t* out = readBuffer.data();
    for (int j = 0; j < height; ++j) {
        // With a target 640 high, y 0 reads row 639 and y 639 reads row 0.
        const int row = target.height - 1 - (y0 + j);
        for (int i = 0; i < width; ++i, out += 4) {
            const int column = x0 + i;
            if (row < 0 || row >= target.height || column < 0 || column >= target.width) {
                std::memset(out, 0, 4);
                continue;
            }
            std::memcpy(out, &target.pixels[(size_t(row) * size_t(target.width) + size_t(column)) * 4], 4);
        }
    }
}

PixelCollision* PixelCollision::getInstance() {
    static PixelCollision instance;
    return &instance;
}

bool PixelCollision::collidesWithPoint(tb::Sprite* sprite, tb::Vec2 point) {
    if (!sprite) return false;
    tb::Renderer* renderer = tb::TextureCache::get().renderer();
    if (!renderer) {
        // The flag outlives the call, so a run without a renderer logs this once, not at every
        // tap.
        static bool warned = false;
        if (!warned) tb::logWarning("PixelCollision: no renderer to draw into; no point hits a sprite");
        warned = true;
        return false;
    }
    const tb::Node* parent = sprite->getParent();
    const tb::Vec2 worldPoint = parent ? parent->convertToWorldSpace(point) : point;

    // Only red and alpha are written: the test looks at red alone, so a green or blue garment
    // part leaves nothing behind. The sprite is drawn exactly as the screen shows it, through
    // its parents' transforms, so the pixel read is the one under the finger.
    renderer->beginOffscreen(true, false, false, true);
    sprite->visit(*renderer, parent ? parent->nodeToWorldTransform() : tb::Affine::identity());
    const tb::RgbaImage target = renderer->endOffscreen();

    const tb::Size& design = tb::Director::kDesignSize;
    // On a target 2272 wide, x 100.3 scales to 200.6 and reads column 200.
    pixelReader.readPoint = {std::floor(worldPoint.x * float(target.width) / design.width),
                             std::floor(worldPoint.y * float(target.height) / design.height)};
    pixelReader.readSize = {1, 1};
    pixelReader.read(target);
    return pixelReader.readBuffer[0] != 0;
}
