#pragma once
// A ribbon that trails behind a moving node. Each step the node's world position is sampled;
// once it has moved at least the minimum segment from the newest point a new point is kept.
// Points fade out over the fade time and are dropped when fully faded, so the ribbon is drawn
// opaque at its head and transparent at its tail.

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace tb {

class MotionStreak : public Node {
public:
    // The ribbon is drawn in the node's colour, so setColor changes it later.
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureName);

    // Forgets the whole ribbon; it grows again from wherever the node is next.
    void reset();
    // Moves the node to `position` (in its parent's space) and starts the ribbon there, so no
    // segment joins the old place to the new one.
    void startAt(const Vec2& position);

    float getFadeTime() const { return fade_; }
    float getMinSegment() const { return minSegment_; }
    float getStrokeWidth() const { return stroke_; }
    void setStrokeWidth(float width) { stroke_ = width; }
    const TexturePtr& getTexture() const { return texture_; }

    // The kept points, oldest first, in world units.
    std::vector<Vec2> points() const;
    // Segments of the ribbon: one less than the points, none for a lone point.
    size_t segmentCount() const { return points_.empty() ? 0 : points_.size() - 1; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

    MotionStreak(float fadeSeconds, float minSegment, float strokeWidth, TexturePtr texture);

private:
    struct Point {
        Vec2 world;
        float lifeLeft;
    };
    void sample();

    float fade_, minSegment_, stroke_;
    TexturePtr texture_;
    std::vector<Point> points_;
};

} // namespace tb
