#pragma once
// Keyed values with the curve between each key and the next: the interpolation core every
// timeline shares. Control points arrive in absolute time and value units (the 4.x form; the 3.x
// normalised forms are converted on loading). A curve is solved once, when it is set, into values
// at evenly spaced times across its step, so a frame only looks two of them up.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

enum class CurveKind : uint8_t { Linear, Stepped, Bezier };

class CurveTimeline {
public:
    explicit CurveTimeline(int channels) : channels_(channels) {}

    int channels() const { return channels_; }
    size_t keyCount() const { return times_.size(); }
    float keyTime(size_t key) const { return times_[key]; }
    const float* keyValues(size_t key) const { return &values_[key * static_cast<size_t>(channels_)]; }
    // The last key at or before `time`; -1 before the first.
    int keyBefore(float time) const;
    float lastTime() const { return times_.empty() ? 0.0f : times_.back(); }
    CurveKind curve(size_t key) const { return curves_[key]; }

    // Keys are expected in ascending time; a key earlier than the one before is moved up to it.
    void addKey(float time, const float* values);
    void setStepped(size_t key) { curves_[key] = CurveKind::Stepped; }
    // The step from `key` to the next follows a cubic through (key time, value), (cx1, cy1),
    // (cx2, cy2), (next time, next value) for this channel.
    void setBezier(size_t key, int channel, float cx1, float cy1, float cx2, float cy2);
    // A 3.x curve: control points as fractions of the step, shared by every channel. Needs the
    // next key; on the last key it is ignored, as nothing follows it.
    void setNormalisedBezier(size_t key, float cx1, float cy1, float cx2, float cy2);
    // Loader scale for translations: values and control values grow alike.
    void scaleValues(float factor);

    // Writes `channels` values at `time`; false (nothing written) before the first key.
    bool evaluate(float time, float* out) const;

    // Steps a curve is cut into: with 64, even a steep ease across 90 degrees strays under a tenth
    // of a degree from the exact solve.
    static constexpr int kCurveSteps = 64;

private:
    float* samples(size_t key, int channel) {
        return &samples_[(key * static_cast<size_t>(channels_) + static_cast<size_t>(channel)) * (kCurveSteps + 1)];
    }
    const float* samples(size_t key, int channel) const {
        return &samples_[(key * static_cast<size_t>(channels_) + static_cast<size_t>(channel)) * (kCurveSteps + 1)];
    }

    int channels_;
    std::vector<float> times_;
    std::vector<float> values_;
    std::vector<CurveKind> curves_;
    // Per key and channel, the curve's value at kCurveSteps + 1 even times across the step (only
    // once some key has a curve).
    std::vector<float> samples_;
};

// The y of a cubic Bezier from (x0, y0) to (x3, y3) with controls (x1, y1), (x2, y2), at the
// point whose x is `x`. Controls outside [x0, x3] in x are pulled in so the curve stays a function.
float bezierValueAt(float x, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

} // namespace tb
