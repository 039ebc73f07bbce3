#pragma once
// A skeleton export loaded by name and ready to play: its atlas, its data, one posable instance
// and the animation state driving it. The node that draws skeletons wraps one of these.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/draw_list.h"
#include "engine/skeleton/skeleton.h"

namespace tb {

// Returns a file's whole content by asset name, or nullopt when it cannot be read.
using SkeletonFileReader = std::function<std::optional<std::string>(const std::string& name)>;

class SkeletonPlayer {
public:
    // Reads "<name>.atlas" and "<name>.json" through `readFile`; atlas page images are named
    // relative to the atlas. Either file missing or malformed gives an empty player (no bones,
    // draws nothing, plays nothing) and a warning naming the file.
    static SkeletonPlayer create(const std::string& name, float scale, const SkeletonFileReader& readFile);

    SkeletonPlayer(); // empty
    SkeletonPlayer(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas);
    SkeletonPlayer(SkeletonPlayer&&) = default;
    SkeletonPlayer& operator=(SkeletonPlayer&&) = default;

    bool empty() const { return data_->empty(); }
    const SkeletonData& data() const { return *data_; }
    const Atlas& atlas() const { return *atlas_; }
    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }

    // One frame: advance the tracks by `dt` seconds and pose the skeleton.
    void update(float dt);
    // What the current pose draws; rebuilt on each call into storage the player keeps.
    const DrawList& drawList() {
        buildDrawList(skeleton_, *atlas_, drawList_);
        return drawList_;
    }
    Rect boundingBox() const { return drawListBounds(buildDrawList(skeleton_, *atlas_)); }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Atlas> atlas_;
    Skeleton skeleton_;
    AnimationState state_;
    DrawList drawList_;
};

} // namespace tb
