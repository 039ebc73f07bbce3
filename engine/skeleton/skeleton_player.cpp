#include "engine/skeleton/skeleton_player.h"

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_json.h"

namespace tb {

SkeletonPlayer SkeletonPlayer::create(const std::string& name, float scale, const SkeletonFileReader& readFile) {
    std::string atlasFile = name + ".atlas", jsonFile = name + ".json";
    std::optional<std::string> atlasText = readFile(atlasFile);
    if (!atlasText) {
        logWarning("skeleton " + name + ": cannot read " + atlasFile + "; the skeleton stays empty");
        return {};
    }
    std::optional<Atlas> atlas = parseAtlas(*atlasText, atlasFile);
    if (!atlas) return {};
    std::optional<std::string> jsonText = readFile(jsonFile);
    if (!jsonText) {
        logWarning("skeleton " + name + ": cannot read " + jsonFile + "; the skeleton stays empty");
        return {};
    }
    auto sharedAtlas = std::make_shared<const Atlas>(std::move(*atlas));
    std::shared_ptr<SkeletonData> data = parseSkeletonJson(*jsonText, jsonFile, scale, sharedAtlas.get());
    if (!data) return {};
    return SkeletonPlayer(std::move(data), std::move(sharedAtlas));
}

SkeletonPlayer::SkeletonPlayer() : SkeletonPlayer(std::make_shared<SkeletonData>(), std::make_shared<Atlas>()) {}

SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas)
    : data_(std::move(data)), atlas_(std::move(atlas)), skeleton_(data_), state_(data_) {}

void SkeletonPlayer::update(float dt) {
    state_.update(dt);
    state_.apply(skeleton_);
}

} // namespace tb
