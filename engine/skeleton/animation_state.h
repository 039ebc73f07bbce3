#pragma once
// Plays animations on a skeleton in tracks, without mixing: each track has a current entry and
// a queue; higher tracks overwrite what lower ones set.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton.h"

namespace tb {

class TrackEntry {
public:
    const SkeletonAnimation& animation() const { return *animation_; }
    bool loop() const { return loop_; }
    // Seconds this entry has played, already multiplied by the time scales.
    float trackTime() const { return trackTime_; }
    // Where in the animation the entry is: wrapped when looping, held at the end otherwise.
    float animationTime() const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Called each time the entry reaches the end of its animation (every loop when looping). The
    // listener may set or queue animations on the same track, replacing this very entry.
    void setCompleteListener(std::function<void(TrackEntry&)> listener) { onComplete_ = std::move(listener); }

private:
    friend class AnimationState;
    TrackEntry(const SkeletonAnimation& animation, bool loop) : animation_(&animation), loop_(loop) {}

    const SkeletonAnimation* animation_;
    bool loop_;
    float timeScale_ = 1;
    float trackTime_ = 0;
    float previousTime_ = 0;  // track time before the latest update, to find the loop ends crossed
    bool completed_ = false;
    std::function<void(TrackEntry&)> onComplete_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    AnimationState(AnimationState&&) = default;
    AnimationState& operator=(AnimationState&&) = default;

    // Entry pointers stay valid while the entry is current or queued, and until the next update
    // after it leaves its track. An unknown name or a negative track gives nullptr and a warning.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    // Plays after the entries already on the track: when the last one completes (a looping one at
    // the end of its current loop). On an empty track it starts at once.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* current(int track) const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Advances every track by `dt` seconds, firing completions and starting queued entries.
    void update(float dt);
    // Resets the bones to the setup pose, and the slots the playing (or just ended) animations key;
    // applies the tracks from low to high, then computes world transforms. A colour the game set
    // on a slot no animation keys therefore stays.
    void apply(Skeleton& skeleton);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    // The animation to start on `track`, or null with a warning saying why not.
    const SkeletonAnimation* playable(int track, std::string_view name) const;
    Track& track(int index);  // grows the track list to reach `index` (>= 0)
    void retire(const std::shared_ptr<TrackEntry>& entry);
    void updateTrack(Track& track, float dt);
    // Fires the completions `entry` reached in this update; returns the time past the completion
    // at which a queued entry takes over, if one is waiting.
    std::optional<float> completeEntry(Track& track, const std::shared_ptr<TrackEntry>& entry);
    void startNext(Track& track, float leftover);

    std::shared_ptr<const SkeletonData> data_;
    std::deque<Track> tracks_;  // a deque, so a listener adding a track leaves references intact
    std::vector<std::shared_ptr<TrackEntry>> retired_;  // left their track; kept for the pointer promise
    std::vector<int> slotsToRestore_;
    float timeScale_ = 1;
};

} // namespace tb
