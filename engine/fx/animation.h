#pragma once
// A frame-by-frame animation: an ordered list of pictures, each shown for the same time.

#include <cstdint>
#include <string>
#include <vector>

namespace tb {

class Animation {
public:
    Animation() = default;
    Animation(std::vector<std::string> frames, float delayPerFrame, uint32_t loops = 1)
        : frames_(std::move(frames)), delay_(delayPerFrame), loops_(loops) {}

    void addFrame(std::string pictureName) { frames_.push_back(std::move(pictureName)); }
    const std::vector<std::string>& frames() const { return frames_; }

    // Seconds each frame stays on screen.
    void setDelayPerFrame(float seconds) { delay_ = seconds; }
    float delayPerFrame() const { return delay_; }
    // How many times the frames play in a row inside one Animate.
    void setLoops(uint32_t loops) { loops_ = loops; }
    uint32_t loops() const { return loops_; }

    // The length of one Animate of this animation, loops included.
    double duration() const { return double(frames_.size()) * delay_ * loops_; }

private:
    std::vector<std::string> frames_;
    float delay_ = 0;
    uint32_t loops_ = 1;
};

// The picture names "<prefix><k>.png" for k counting from `from` to `to` (down when `to` is
// smaller), keeping only files that exist: artists leave gaps in numbered sequences.
std::vector<std::string> numberedFrames(const std::string& prefix, int from, int to);

} // namespace tb
