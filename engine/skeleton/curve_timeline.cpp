/*
 * Stores keys in flat arrays and works out their values at any time. Setting a Bezier solves it
 * into a table of samples, which evaluate later blends two at a time, while linear steps blend the
 * two keys directly. Setting a curve reads the next key, so that key must be added first. The
 * binary searches rely on addKey keeping the times from ever going down.
 */
#include "engine/skeleton/curve_timeline.h"

#include <algorithm>

namespace tb {

namespace {
float cubic(float s, float p0, float p1, float p2, float p3) {
    float r = 1 - s;
    return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
}
} // namespace

float bezierValueAt(float x, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    // A step of no length has nothing to solve, so it gives the end value.
    if (x3 <= x0) return y3;
    x1 = std::clamp(x1, x0, x3);
    x2 = std::clamp(x2, x0, x3);
    // With the controls inside the step, x grows with s; bisection is plenty for animation keys.
    float lo = 0, hi = 1;
    // Bisects for the parameter s at which the curve reaches `x`, then takes y there. This needs x
    // never to fall as s grows, which the clamps above ensure.
    for (int i = 0; i < 32; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (cubic(mid, x0, x1, x2, x3) < x) lo = mid;
        else hi = mid;
    }
    return cubic((lo + hi) * 0.5f, y0, y1, y2, y3);
}

void CurveTimeline::addKey(float time, const float* values) {
    if (!times_.empty()) time = std::max(time, times_.back());
    times_.push_back(time);
    values_.insert(values_.end(), values, values + channels_);
    curves_.push_back(CurveKind::Linear);
    // Rows are laid out key by key, so growing the table leaves earlier rows in place. Before any
    // curve is set there is no table to grow.
    if (!samples_.empty()) samples_.resize(times_.size() * static_cast<size_t>(channels_) * (kCurveSteps + 1));
}

int CurveTimeline::keyBefore(float time) const {
    // upper_bound finds the first key after `time`, so one less is the last at or before it. With
    // times 0, 1, 1, 2, asking for 1 gives key 2, the later of the equal pair.
    return static_cast<int>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
}

void CurveTimeline::setBezier(size_t key, int channel, float cx1, float cy1, float cx2, float cy2) {
    if (key + 1 >= times_.size()) return; // the last key has no step to shape
    if (samples_.empty()) samples_.resize(times_.size() * static_cast<size_t>(channels_) * (kCurveSteps + 1));
    // Only the first channel set on a key fills in the straight lines; doing it again would wipe
    // the channels already shaped.
    if (curves_[key] != CurveKind::Bezier) {
        // Channels the key's curve leaves out stay straight.
        for (int ch = 0; ch < channels_; ++ch) {
            float* line = samples(key, ch);
            float from = keyValues(key)[ch], to = keyValues(key + 1)[ch];
            for (int i = 0; i <= kCurveSteps; ++i) line[i] = from + (to - from) * static_cast<float>(i) / kCurveSteps;
        }
        curves_[key] = CurveKind::Bezier;
    }
    float t0 = times_[key], t1 = times_[key + 1];
    float y0 = keyValues(key)[channel], y3 = keyValues(key + 1)[channel];
    float* out = samples(key, channel);
    for (int i = 0; i <= kCurveSteps; ++i)
        out[i] =
            bezierValueAt(t0 + (t1 - t0) * static_cast<float>(i) / kCurveSteps, t0, y0, cx1, cy1, cx2, cy2, t1, y3);
}

void CurveTimeline::setNormalisedBezier(size_t key, float cx1, float cy1, float cx2, float cy2) {
    if (key + 1 >= times_.size()) return;
    float t0 = times_[key], span = times_[key + 1] - t0;
    const float* from = keyValues(key);
    const float* to = keyValues(key + 1);
    for (int ch = 0; ch < channels_; ++ch) {
        // Each channel has its own rise, so shared fractions give different control values: from
        // 10 to 30, a cy1 of 0.25 becomes 15.
        float delta = to[ch] - from[ch];
        setBezier(key, ch, t0 + cx1 * span, from[ch] + cy1 * delta, t0 + cx2 * span, from[ch] + cy2 * delta);
    }
}

void CurveTimeline::scaleValues(float factor) {
    for (float& v : values_) v *= factor;
    // The samples were solved from the unscaled values, so they must be scaled too or curved steps
    // would keep the old size.
    for (float& v : samples_) v *= factor;
}

bool CurveTimeline::evaluate(float time, float* out) const {
    if (times_.empty() || time < times_.front()) return false;
    size_t next = static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    size_t key = next - 1;
    const float* from = keyValues(key);
    // The last key holds its value for all later times.
    if (next == times_.size() || curves_[key] == CurveKind::Stepped) {
        std::copy(from, from + channels_, out);
        return true;
    }
    const float* to = keyValues(next);
    float t0 = times_[key], t1 = times_[next];
    // The divisor cannot be zero: the next key is strictly after `time`, and this one is not.
    float fraction = (time - t0) / (t1 - t0);
    if (curves_[key] != CurveKind::Bezier) {
        for (int ch = 0; ch < channels_; ++ch) out[ch] = from[ch] + (to[ch] - from[ch]) * fraction;
        return true;
    }
    float position = fraction * kCurveSteps;
    // Rounding could bring the position up to 64, and the cap keeps step + 1 inside the 65
    // samples. A fraction of 0.3 gives position 19.2: sample 19, then 0.2 of the way to sample 20.
    int step = std::min(static_cast<int>(position), kCurveSteps - 1);
    float within = position - static_cast<float>(step);
    for (int ch = 0; ch < channels_; ++ch) {
        const float* line = samples(key, ch);
        out[ch] = line[step] + (line[step + 1] - line[step]) * within;
    }
    return true;
}

} // namespace tb
