/*
 * Draws the part of a held sprite's picture that a percentage uncovers. The setters clamp their
 * input, shownPart turns the percentage, midpoint and rate into a normalised rectangle, and draw
 * uses that rectangle twice: scaled to the content size for the quad and turned upside down for
 * the picture coordinates.
 */
#include "engine/ui/progress_timer.h"

#include <algorithm>

#include "engine/ui/picture_quad.h"

namespace tb {

namespace {
Vec2 clamp01(Vec2 v) { return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)}; }

// One axis of the shown part: an interval of `length` around `mid`, pushed back inside 0..1.
void shownInterval(float mid, float length, float& low, float& high) {
    // With mid 0 and length 0.4 the interval -0.2..0.2 becomes 0..0.4. As length is at most 1,
    // pushing it in at one end does not force it out at the other.
    low = mid - length / 2;
    high = mid + length / 2;
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
}

// Adding 127 rounds to the nearest value; 255 times 255 stays 255.
uint8_t multiply(uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); }
} // namespace

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

ProgressTimer::~ProgressTimer() { setSprite(nullptr); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = Node::create<ProgressTimer>();
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // Retained before the release, or setting the sprite already held could destroy it.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    if (sprite_) setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }
void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = clamp01(midpoint); }
void ProgressTimer::setBarChangeRate(Vec2 rate) { rate_ = clamp01(rate); }

// At 25 percent a rate of 1 gives length 0.25, a rate of 0.5 gives 0.625.
Rect ProgressTimer::shownPart() const {
    float alpha = percentage_ / 100;
    // A growing axis shows `alpha` of the picture; a fixed one all of it.
    float lengthX = (1 - rate_.x) + alpha * rate_.x;
    float lengthY = (1 - rate_.y) + alpha * rate_.y;
    float x0, x1, y0, y1;
    shownInterval(midpoint_.x, lengthX, x0, x1);
    shownInterval(midpoint_.y, lengthY, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const Affine& toWorld) {
    if (!sprite_ || !sprite_->getTexture()) return;
    Rect part = shownPart();
    if (part.empty()) return;
    const Size& size = getContentSize();
    Rect local{part.minX() * size.width, part.minY() * size.height, part.size.width * size.width,
               part.size.height * size.height};
    // Picture rows run top to bottom, the node's y upwards.
    UvBox uv{part.minX(), 1 - part.maxY(), part.maxX(), 1 - part.minY()};
    // Reflects both edges without reordering them, so 0..0.3 becomes 1..0.7 and the quad is
    // mirrored.
    if (sprite_->isFlippedX()) uv = {1 - uv.left, uv.top, 1 - uv.right, uv.bottom};
    if (sprite_->isFlippedY()) uv = {uv.left, 1 - uv.top, uv.right, 1 - uv.bottom};
    Color4B own = nodeColor(*this), picture = nodeColor(*sprite_);
    Color4B color{multiply(own.r, picture.r), multiply(own.g, picture.g), multiply(own.b, picture.b),
                  multiply(own.a, picture.a)};
    drawPicture(renderer, toWorld, sprite_->getTexture().get(), local, uv, color);
}

} // namespace tb
