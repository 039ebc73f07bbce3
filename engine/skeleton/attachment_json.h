#pragma once
// Reads the attachments of a skin: regions, meshes, linked meshes, clipping polygons, and the
// kinds that do not draw (bounding boxes, paths, points), kept so keys naming them resolve.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace tb {

// A linked mesh waits for every skin to be read, as its parent may sit in a later one.
struct PendingLink {
    Attachment* mesh = nullptr;
    int slot = 0;
    std::string parent, parentSkin;
    bool deform = true;
};

class AttachmentReader {
public:
    using Warn = std::function<void(const std::string&)>;
    AttachmentReader(float scale, const Atlas* atlas, const SkeletonData& data, Warn warn)
        : scale_(scale), atlas_(atlas), data_(data), warn_(std::move(warn)) {}

    // Null (with a warning) for an attachment that cannot be used. A linked mesh's `link` is
    // filled in for resolveLinks, once the attachment has its place in the skin.
    std::optional<Attachment> read(const std::string& key, const nlohmann::json& json, PendingLink& link);
    // Gives each linked mesh its parent's geometry; a link to no mesh is warned about and the
    // linked mesh draws nothing.
    void resolveLinks(const std::vector<PendingLink>& links);
    // What real exports hold that this runtime does not show, counted by feature name.
    std::map<std::string, int>& unsupported() { return unsupported_; }

private:
    bool readRegion(Attachment& a, const nlohmann::json& json);
    bool readMesh(Attachment& a, const nlohmann::json& json, const std::string& what);
    bool readVertices(const nlohmann::json& json, int count, VertexData& out, const std::string& what);
    void bindRegion(Attachment& a, const std::string& what);

    float scale_;
    const Atlas* atlas_;
    const SkeletonData& data_;
    Warn warn_;
    std::map<std::string, int> unsupported_;
};

} // namespace tb
