#pragma once
// A bar progress indicator: shows the part of a sprite's picture that the percentage uncovers.
// The midpoint is where the bar grows from and the bar change rate says which axes grow, both
// normalised to the picture: midpoint (0, 0.5) with rate (1, 0) fills from left to right,
// midpoint (1, 0) with rate (0, 1) from the bottom up, and an axis with rate 0 is always whole.
// The sprite is held, not added as a child; its picture, flips, colour and opacity are used
// together with the indicator's own colour and opacity. Anchored at its centre.

#include "engine/scene/sprite.h"

namespace tb {

class ProgressTimer : public Node {
public:
    // `sprite` may be null: the indicator then shows nothing.
    static ProgressTimer* create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Both clamped to 0..1 per axis.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return rate_; }

    // The shown part of the picture, normalised (0..1, y up); empty at 0 percent on a growing axis.
    Rect shownPart() const;

    void draw(Renderer& renderer, const Affine& toWorld) override;

    ProgressTimer();
    ~ProgressTimer() override;

private:
    Sprite* sprite_ = nullptr;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

} // namespace tb
