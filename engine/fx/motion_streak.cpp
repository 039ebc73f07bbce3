/*
 * Samples the node's world position into a list of ageing points and draws the list as a textured
 * strip. update ages and drops old points, then samples; draw builds two vertices per point and
 * two triangles per segment. Updates are scheduled in onEnter, and the points stay in world units
 * throughout.
 */
#include "engine/fx/motion_streak.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace tb {

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                   const std::string& textureName) {
    MotionStreak* streak =
        Node::create<MotionStreak>(fadeSeconds, minSegment, strokeWidth, TextureCache::get().texture(textureName));
    streak->setColor(color);
    return streak;
}

MotionStreak::MotionStreak(float fadeSeconds, float minSegment, float strokeWidth, TexturePtr texture)
    : fade_(std::max(fadeSeconds, 0.f)), minSegment_(std::max(minSegment, 0.f)), stroke_(strokeWidth),
      texture_(std::move(texture)) {}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::reset() { points_.clear(); }

void MotionStreak::startAt(const Vec2& position) {
    setPosition(position);
    // Emptied after the move and before sampling: sample reads the node's current place, and with
    // no newest point it skips the distance test and keeps the new one.
    reset();
    sample();
}

std::vector<Vec2> MotionStreak::points() const {
    std::vector<Vec2> out;
    out.reserve(points_.size());
    for (const Point& p : points_) out.push_back(p.world);
    return out;
}

void MotionStreak::update(float dt) {
    // Ageing comes before sampling, so a new point starts with its full fade time instead of
    // losing this step's dt.
    for (Point& p : points_) p.lifeLeft -= dt;
    std::erase_if(points_, [](const Point& p) { return p.lifeLeft <= 0; });
    sample();
}

void MotionStreak::sample() {
    const Vec2 here = convertToWorldSpace({0, 0});
    // Even with a zero minimum, a node standing still must not pile up points on one spot.
    if (!points_.empty() && points_.back().world.distance(here) < std::max(minSegment_, 1e-3f)) return;
    points_.push_back({here, fade_});
}

void MotionStreak::draw(Renderer& renderer, const Affine&) {
    // One point makes no segment, and fade_ is a divisor below.
    if (points_.size() < 2 || getOpacity() == 0 || fade_ <= 0) return;
    const size_t n = points_.size();
    const float half = stroke_ * 0.5f;
    const Color3B& tint = getColor();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(n * 2);
    indices.reserve((n - 1) * 6);
    for (size_t i = 0; i < n; ++i) {
        // The ribbon's width goes across the mean direction of the segments meeting here.
        Vec2 along = points_[std::min(i + 1, n - 1)].world - points_[i == 0 ? 0 : i - 1].world;
        float length = along.length();
        // A quarter turn of `along`, scaled to half the stroke: (10, 0) with stroke 8 gives (0,
        // 4). Neighbours on the same spot give no direction, so the width falls to zero instead of
        // dividing by zero.
        Vec2 across = length > 0 ? Vec2(-along.y, along.x) * (half / length) : Vec2();
        const float alpha = std::clamp(points_[i].lifeLeft / fade_, 0.f, 1.f) * (getOpacity() / 255.f);
        const Color4B color{tint.r, tint.g, tint.b, static_cast<uint8_t>(alpha * 255.f + 0.5f)};
        const float u = float(i) / float(n - 1);
        vertices.push_back({points_[i].world + across, color, {u, 0}});
        vertices.push_back({points_[i].world - across, color, {u, 1}});
    }
    for (int i = 0; i + 1 < int(n); ++i) {
        // Point i owns vertices 2i and 2i + 1, so segment 1 uses triangles 2, 3, 4 and 3, 5, 4,
        // which share an edge.
        const int a = 2 * i;
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) indices.push_back(k);
    }
    renderer.drawTriangles(texture_.get(), vertices, indices, BlendMode::Normal);
}

} // namespace tb
