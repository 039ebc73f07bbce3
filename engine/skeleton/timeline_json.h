#pragma once
// Reads the timelines of an animation beyond bones and slots: deform, draw order, events, and
// the IK and transform constraint keys; counts those of features this runtime does not play.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/animation_json.h"
#include "engine/skeleton/skeleton_data.h"

namespace tb {

class TimelineReader {
public:
    TimelineReader(const SkeletonData& data, const ExportForm& form, std::function<void(const std::string&)> warn)
        : data_(data), form_(form), warn_(std::move(warn)) {}

    void read(const nlohmann::json& animation, SkeletonAnimation& out);

private:
    void readDeforms(const nlohmann::json& skins, bool nested, SkeletonAnimation& out);
    void readDeform(const nlohmann::json& keys, int slot, const Attachment& attachment, const std::string& what,
                    SkeletonAnimation& out);
    void readDrawOrder(const nlohmann::json& keys, SkeletonAnimation& out);
    void readEvents(const nlohmann::json& keys, SkeletonAnimation& out);
    void readIk(const nlohmann::json& timelines, SkeletonAnimation& out);
    void readTransforms(const nlohmann::json& timelines, SkeletonAnimation& out);
    void countUnsupported(const std::string& feature, int count);

    const SkeletonData& data_;
    const ExportForm& form_;
    std::function<void(const std::string&)> warn_;
};

} // namespace tb
