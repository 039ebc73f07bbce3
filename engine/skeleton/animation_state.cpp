#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace tb {

namespace {
// A listener that keeps queueing zero-length animations must not hang a frame.
constexpr int kMaxEntriesPerUpdate = 64;
// An update spanning more loops than this (a very short animation, a huge step) plays the events
// of the last few loops only: a frame's work stays bounded whatever the duration.
constexpr double kMaxLoopsPerUpdate = 4;
// Fades older than this under the current entry are dropped, so repeated switches stay cheap.
constexpr int kMaxFadeDepth = 3;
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

float TrackEntry::mixAlpha() const {
    if (!mixingFrom_ || mixDuration_ <= 0) return 1;
    return std::min(1.0f, mixTime_ / mixDuration_);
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

float AnimationState::mix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it != mixes_.end() ? it->second : defaultMix_;
}

AnimationState::Track& AnimationState::track(int index) {
    size_t i = static_cast<size_t>(index);
    if (i >= tracks_.size()) tracks_.resize(i + 1);
    return tracks_[i];
}

void AnimationState::retire(const std::shared_ptr<TrackEntry>& entry) {
    for (std::shared_ptr<TrackEntry> e = entry; e; e = e->mixingFrom_) {
        const auto& slots = e->animation().keyedSlots;
        slotsToRestore_.insert(slotsToRestore_.end(), slots.begin(), slots.end());
        retired_.push_back(e);
    }
}

void AnimationState::replaceCurrent(Track& t, std::shared_ptr<TrackEntry> next) {
    std::shared_ptr<TrackEntry> previous = std::move(t.current);
    if (previous) {
        if (!next->mixChosen_) next->mixDuration_ = mix(previous->animation().name, next->animation().name);
        if (next->mixDuration_ > 0) {
            next->mixingFrom_ = previous;
            next->mixTime_ = 0;
            TrackEntry* e = previous.get();
            for (int depth = 1; e->mixingFrom_ && depth < kMaxFadeDepth; ++depth) e = e->mixingFrom_.get();
            retire(e->mixingFrom_);
            e->mixingFrom_.reset();
        } else {
            retire(previous);
        }
    }
    t.current = std::move(next);
}

TrackEntry* AnimationState::setAnimation(int index, std::string_view name, bool loop) {
    const SkeletonAnimation* animation = playable(index, name);
    if (!animation) return nullptr;
    Track& t = track(index);
    for (const auto& queued : t.queue) retired_.push_back(queued);
    t.queue.clear();
    replaceCurrent(t, std::shared_ptr<TrackEntry>(new TrackEntry(*animation, loop, index)));
    return t.current.get();
}

TrackEntry* AnimationState::addAnimation(int index, std::string_view name, bool loop) {
    const SkeletonAnimation* animation = playable(index, name);
    if (!animation) return nullptr;
    Track& t = track(index);
    if (!t.current) return setAnimation(index, name, loop);
    std::shared_ptr<TrackEntry> entry(new TrackEntry(*animation, loop, index));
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
    std::shared_ptr<TrackEntry> first = t.current;
    first->previousTime_ = first->trackTime_;
    first->trackTime_ += dt * timeScale_ * first->timeScale_;
    advanceFades(*first, dt);
    fireEvents(t, first);
    first->played_ = true;
    if (t.current != first) return; // an event listener replaced it
    for (int guard = 0; guard < kMaxEntriesPerUpdate && t.current; ++guard) {
        std::shared_ptr<TrackEntry> entry = t.current;
        std::optional<float> leftover = completeEntry(t, entry);
        if (t.current != entry) continue; // a listener replaced it; the new one starts fresh
        if (!leftover || t.queue.empty()) return;
        startNext(t, *leftover);
    }
}

void AnimationState::advanceFades(TrackEntry& entry, float dt) {
    for (TrackEntry* e = &entry; e->mixingFrom_; e = e->mixingFrom_.get()) {
        e->mixTime_ += dt * timeScale_;
        TrackEntry& from = *e->mixingFrom_;
        from.trackTime_ += dt * timeScale_ * from.timeScale_;
        if (e->mixTime_ >= e->mixDuration_) {
            retire(e->mixingFrom_);
            e->mixingFrom_.reset();
            return;
        }
    }
}

void AnimationState::fireEvents(Track& t, const std::shared_ptr<TrackEntry>& fired) {
    TrackEntry& entry = *fired;
    const auto& keys = entry.animation().events;
    if (keys.empty() || !onEvent_) return;
    const double duration = entry.animation().duration;
    double from = entry.previousTime_, to = entry.trackTime_;
    if (to <= from && entry.played_) return;
    // Keys in (from, to] of each loop the step touches; the first update also takes time 0.
    // A listener that replaces the entry ends its events there.
    auto fireBetween = [&](double lo, double hi, bool fromStart) {
        for (const EventKey& key : keys) {
            if (t.current != fired) return;
            if ((key.time > lo || (fromStart && key.time >= lo)) && key.time <= hi)
                onEvent_(entry, key, data_->events[static_cast<size_t>(key.event)]);
        }
    };
    if (!entry.loop_ || duration <= 0) {
        fireBetween(std::min(from, duration), std::min(to, duration), !entry.played_);
        return;
    }
    double firstLoop = std::floor(from / duration), lastLoop = std::floor(to / duration);
    firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerUpdate);
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        bool opening = loop == std::floor(from / duration);
        double lo = opening ? from - loop * duration : 0;
        double hi = loop == lastLoop ? to - loop * duration : duration;
        fireBetween(lo, hi, !opening || !entry.played_);
    }
}

std::optional<float> AnimationState::completeEntry(Track& t, const std::shared_ptr<TrackEntry>& entry) {
    TrackEntry& e = *entry;
    float duration = e.animation().duration;
    auto fire = [&] {
        e.completed_ = true;
        if (e.onComplete_) e.onComplete_(e);
        return t.current == entry; // still ours to hand over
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
    // Counting loop ends rather than stepping through them: a duration too small to move a float
    // sum would otherwise never get there.
    double loopsBefore = std::floor(static_cast<double>(e.previousTime_) / duration);
    double ends = std::floor(static_cast<double>(e.trackTime_) / duration) - loopsBefore;
    ends = std::min(ends, kMaxLoopsPerUpdate);
    for (double end = 1; end <= ends; ++end) {
        if (!fire()) return std::nullopt;
        if (!t.queue.empty()) return std::max(0.0f, static_cast<float>(e.trackTime_ - (loopsBefore + end) * duration));
    }
    return std::nullopt;
}

void AnimationState::startNext(Track& t, float leftover) {
    std::shared_ptr<TrackEntry> previous = t.current;
    std::shared_ptr<TrackEntry> next = t.queue.front();
    t.queue.pop_front();
    // The time past the hand-over was played at the previous entry's speed; replay it at the next one's.
    float unscaled = previous->timeScale_ != 0 ? leftover / previous->timeScale_ : 0;
    next->previousTime_ = 0;
    next->trackTime_ = unscaled * next->timeScale_;
    replaceCurrent(t, next);
    next->mixTime_ = unscaled;
}

void AnimationState::applyEntry(Skeleton& skeleton, const TrackEntry& entry, const ApplyBlend& blend) const {
    if (entry.mixingFrom_) {
        const TrackEntry& from = *entry.mixingFrom_;
        applyEntry(skeleton, from, {from.mixAlpha(), &entry.animation(), entry.mixAlpha()});
    }
    entry.animation().apply(skeleton, entry.animationTime(), blend);
}

void AnimationState::apply(Skeleton& skeleton) {
    skeleton.setBonesToSetupPose();
    skeleton.setDrawOrderToSetupPose();
    for (int slot : slotsToRestore_) skeleton.setSlotToSetupPose(slot);
    slotsToRestore_.clear();
    for (const Track& t : tracks_)
        for (const TrackEntry* e = t.current.get(); e; e = e->mixingFrom_.get())
            for (int slot : e->animation().keyedSlots) skeleton.setSlotToSetupPose(slot);
    for (const Track& t : tracks_)
        if (t.current) applyEntry(skeleton, *t.current, {t.current->mixAlpha(), nullptr, 0});
    skeleton.updateWorldTransform();
}

} // namespace tb
