#pragma once
// Whether a point lies on a lit pixel of a sprite, not merely inside its bounding box: the
// dress-up tops and bottoms overlap, and a tap between two garments must pick neither.
//
// The sprite is drawn alone into the renderer's off-screen target, with only the red and alpha
// channels written, and the one pixel under the point is read back; a pixel is lit when its red
// byte is not 0 (so pure green or blue counts as unlit). The sprite is drawn as the screen shows
// it: with its own scale, rotation, anchor, colour and opacity and with every parent's
// transform, the screen-shape scale of the activity layer included.
//
// Design coordinates to target pixels: the target has the renderer's pixel size and the
// 1136 x 640 design space is stretched over it, x by pixelWidth / 1136 and y by pixelHeight / 640
// (origin bottom-left, y up). The pixel read is the one whose square holds the scaled point,
// counted from the lower-left corner; the target's rows run top to bottom, so row
// pixelHeight - 1 - floor(y) is read.
//
// Without a renderer (pure logic runs) nothing is drawn and no point hits.

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace tb {
class Sprite;
struct RgbaImage;
} // namespace tb

class PixelCollision {
public:
    // Reads a block of pixels out of a finished off-screen target. Our renderer hands the whole
    // target back when the off-screen drawing ends, so the read is a copy out of that picture.
    class PixelReaderNode {
    public:
        // Lower-left corner and size of the block, in target pixels with y up.
        tb::Vec2 readPoint;
        tb::Size readSize{1, 1};
        // RGBA, rows bottom to top; grows for a larger block and never shrinks. Pixels outside
        // the target read as 0.
        std::vector<uint8_t> readBuffer;

        void read(const tb::RgbaImage& target);
    };

    static PixelCollision* getInstance();

    // `point` is in the space of the sprite's parent, like the sprite's position.
    bool collidesWithPoint(tb::Sprite* sprite, tb::Vec2 point);

private:
    PixelReaderNode pixelReader;
};
