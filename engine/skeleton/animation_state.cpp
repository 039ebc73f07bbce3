#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace tb {

namespace {
// A listener that keeps queueing zero-length animations must not hang a frame.
constexpr int kMaxEntriesPerUpdate = 64;
} // namespace

float TrackEntry::animationTime() const {
    float duration = animation_->duration;
    if (duration <= 0) return 0;
    if (loop_) {
        float t = std::fmod(trackTime_, duration);
        return t < 0 ? t + duration : t;
    }
    return std::clamp(trackTime_, 0.0f, duration);
}

const SkeletonAnimation* AnimationState::playable(int track, std::string_view name) const {
    if (track < 0) {
        logWarning("skeleton animation '" + std::string(name) + "' asked for track " + std::to_string(track) +
                   "; tracks count from 0, nothing plays");
        return nullptr;
    }
    const SkeletonAnimation* animation = data_->findAnimation(name);
    if (!animation) logWarning("skeleton animation '" + std::string(name) + "' not found; nothing plays");
    return animation;
}

AnimationState::Track& AnimationState::track(int index) {
    size_t i = static_cast<size_t>(index);
    if (i >= tracks_.size()) tracks_.resize(i + 1);
    return tracks_[i];
}

void AnimationState::retire(const std::shared_ptr<TrackEntry>& entry) {
    if (!entry) return;
    const auto& slots = entry->animation().keyedSlots;
    slotsToRestore_.insert(slotsToRestore_.end(), slots.begin(), slots.end());
    retired_.push_back(entry);
}

TrackEntry* AnimationState::setAnimation(int index, std::string_view name, bool loop) {
    const SkeletonAnimation* animation = playable(index, name);
    if (!animation) return nullptr;
    Track& t = track(index);
    retire(t.current);
    for (const auto& queued : t.queue) retired_.push_back(queued);
    t.queue.clear();
    t.current.reset(new TrackEntry(*animation, loop));
    return t.current.get();
}

TrackEntry* AnimationState::addAnimation(int index, std::string_view name, bool loop) {
    const SkeletonAnimation* animation = playable(index, name);
    if (!animation) return nullptr;
    Track& t = track(index);
    if (!t.current) return setAnimation(index, name, loop);
    std::shared_ptr<TrackEntry> entry(new TrackEntry(*animation, loop));
    // An entry that already finished and holds its last frame hands over at the next update,
    // not as if the new one had been waiting since the end.
    TrackEntry& last = *t.current;
    if (t.queue.empty() && !last.loop_ && last.completed_)
        last.trackTime_ = last.previousTime_ = std::max(last.animation().duration, 0.0f);
    t.queue.push_back(entry);
    return entry.get();
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(index)];
    retire(t.current);
    for (const auto& queued : t.queue) retired_.push_back(queued);
    t = Track{};
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::current(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(index)].current.get();
}

void AnimationState::update(float dt) {
    retired_.clear();
    // A track a listener opens now starts on the next update, like all work added during a walk.
    size_t count = tracks_.size();
    for (size_t i = 0; i < count; ++i) updateTrack(tracks_[i], dt);
}

void AnimationState::updateTrack(Track& t, float dt) {
    if (!t.current) return;
    TrackEntry& first = *t.current;
    first.previousTime_ = first.trackTime_;
    first.trackTime_ += dt * timeScale_ * first.timeScale_;
    for (int guard = 0; guard < kMaxEntriesPerUpdate && t.current; ++guard) {
        std::shared_ptr<TrackEntry> entry = t.current;
        std::optional<float> leftover = completeEntry(t, entry);
        if (t.current != entry) continue;  // a listener replaced it; the new one starts fresh
        if (!leftover || t.queue.empty()) return;
        startNext(t, *leftover);
    }
}

std::optional<float> AnimationState::completeEntry(Track& t, const std::shared_ptr<TrackEntry>& entry) {
    TrackEntry& e = *entry;
    float duration = e.animation().duration;
    auto fire = [&] {
        e.completed_ = true;
        if (e.onComplete_) e.onComplete_(e);
        return t.current == entry;  // still ours to hand over
    };
    if (!e.loop_) {
        if (e.trackTime_ < duration) return std::nullopt;
        if (!e.completed_ && !fire()) return std::nullopt;
        return e.trackTime_ - duration;
    }
    if (duration <= 0) {
        if (e.trackTime_ <= e.previousTime_) return std::nullopt;
        if (!fire()) return std::nullopt;
        return 0.0f;
    }
    for (float end = (std::floor(e.previousTime_ / duration) + 1) * duration; end <= e.trackTime_; end += duration) {
        if (!fire()) return std::nullopt;
        if (!t.queue.empty()) return e.trackTime_ - end;
    }
    return std::nullopt;
}

void AnimationState::startNext(Track& t, float leftover) {
    std::shared_ptr<TrackEntry> previous = t.current;
    std::shared_ptr<TrackEntry> next = t.queue.front();
    t.queue.pop_front();
    retire(previous);
    // The time past the hand-over was played at the previous entry's speed; replay it at the next one's.
    float unscaled = previous->timeScale_ != 0 ? leftover / previous->timeScale_ : 0;
    next->previousTime_ = 0;
    next->trackTime_ = unscaled * next->timeScale_;
    t.current = next;
}

void AnimationState::apply(Skeleton& skeleton) {
    skeleton.setBonesToSetupPose();
    for (int slot : slotsToRestore_) skeleton.setSlotToSetupPose(slot);
    slotsToRestore_.clear();
    for (const Track& t : tracks_)
        if (t.current)
            for (int slot : t.current->animation().keyedSlots) skeleton.setSlotToSetupPose(slot);
    for (const Track& t : tracks_)
        if (t.current) t.current->animation().apply(skeleton, t.current->animationTime());
    skeleton.updateWorldTransform();
}

} // namespace tb
