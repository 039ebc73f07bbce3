#pragma once
// Plays animations on a skeleton in tracks: each track has a current entry and a queue; higher
// tracks overwrite what lower ones set. An entry that replaces another (set, or started from the
// queue) crossfades from it over the mix duration of that pair; event keys fire as the current
// entry's time passes them.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/skeleton.h"

namespace tb {

class TrackEntry {
public:
    const SkeletonAnimation& animation() const { return *animation_; }
    bool loop() const { return loop_; }
    int track() const { return track_; }
    // Seconds this entry has played, already multiplied by the time scales.
    float trackTime() const { return trackTime_; }
    // Where in the animation the entry is: wrapped when looping, held at the end otherwise.
    float animationTime() const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // The crossfade from the entry this one replaced: its length (0: none) and how far it is, 0..1.
    float mixDuration() const { return mixDuration_; }
    // Overrides the pair's mix for this entry (set before it starts).
    void setMixDuration(float seconds) {
        mixDuration_ = seconds;
        mixChosen_ = true;
    }
    float mixAlpha() const;
    // The entry being faded out under this one, while the fade lasts.
    const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }

    // Called each time the entry reaches the end of its animation (every loop when looping). The
    // listener may set or queue animations on the same track, replacing this very entry.
    void setCompleteListener(std::function<void(TrackEntry&)> listener) { onComplete_ = std::move(listener); }

private:
    friend class AnimationState;
    TrackEntry(const SkeletonAnimation& animation, bool loop, int track)
        : animation_(&animation), loop_(loop), track_(track) {}

    const SkeletonAnimation* animation_;
    bool loop_;
    int track_;
    float timeScale_ = 1;
    float trackTime_ = 0;
    float previousTime_ = 0; // track time before the latest update, to find the loop ends crossed
    bool completed_ = false;
    bool played_ = false; // updated at least once; events at time 0 fire on the first update
    float mixDuration_ = 0, mixTime_ = 0;
    bool mixChosen_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::function<void(TrackEntry&)> onComplete_;
};

class AnimationState {
public:
    // An event key passed by the current entry of a track.
    using EventListener = std::function<void(TrackEntry& entry, const EventKey& key, const EventData& event)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    AnimationState(AnimationState&&) = default;
    AnimationState& operator=(AnimationState&&) = default;

    // Entry pointers stay valid while the entry is current, queued or being faded out, and until
    // the next update after it leaves its track. An unknown name or a negative track gives nullptr
    // and a warning.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    // Plays after the entries already on the track: when the last one completes (a looping one at
    // the end of its current loop). On an empty track it starts at once.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* current(int track) const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Crossfade lengths in seconds: `from` to `to` when set, otherwise the default (0: switch at
    // once). They apply to entries started after the call.
    void setDefaultMix(float seconds) { defaultMix_ = seconds; }
    float defaultMix() const { return defaultMix_; }
    void setMix(const std::string& from, const std::string& to, float seconds) { mixes_[{from, to}] = seconds; }
    float mix(const std::string& from, const std::string& to) const;

    void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }

    // Advances every track by `dt` seconds, firing events and completions and starting queued entries.
    void update(float dt);
    // Resets the bones, constraints and draw order to the setup pose, and the slots the playing
    // (or just ended) animations key; applies the tracks from low to high, each fading out what it
    // replaced, then computes world transforms. A colour the game set on a slot no animation keys
    // therefore stays.
    void apply(Skeleton& skeleton);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    // The animation to start on `track`, or null with a warning saying why not.
    const SkeletonAnimation* playable(int track, std::string_view name) const;
    Track& track(int index); // grows the track list to reach `index` (>= 0)
    void retire(const std::shared_ptr<TrackEntry>& entry);
    // Makes `next` current on `t`, fading from what played there.
    void replaceCurrent(Track& t, std::shared_ptr<TrackEntry> next);
    void updateTrack(Track& track, float dt);
    void advanceFades(TrackEntry& entry, float dt);
    void fireEvents(Track& track, const std::shared_ptr<TrackEntry>& entry);
    // Fires the completions `entry` reached in this update; returns the time past the completion
    // at which a queued entry takes over, if one is waiting.
    std::optional<float> completeEntry(Track& track, const std::shared_ptr<TrackEntry>& entry);
    void startNext(Track& track, float leftover);
    void applyEntry(Skeleton& skeleton, const TrackEntry& entry, const ApplyBlend& blend) const;

    std::shared_ptr<const SkeletonData> data_;
    std::deque<Track> tracks_;                         // a deque, so a listener adding a track leaves references intact
    std::vector<std::shared_ptr<TrackEntry>> retired_; // left their track; kept for the pointer promise
    std::vector<int> slotsToRestore_;
    float timeScale_ = 1;
    float defaultMix_ = 0;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    EventListener onEvent_;
};

} // namespace tb
