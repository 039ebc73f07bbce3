/*
 * Builds attachments from the JSON of a skeleton export and ties them to atlas regions. Reading
 * takes two passes: read() handles one attachment by its type, scaling lengths and working out
 * page coordinates, but for a linked mesh it only notes which parent is wanted. resolveLinks()
 * then copies the parents' geometry, so it must run once the skins hold their attachments and each
 * link has its slot and mesh pointer, which read() does not set. An attachment that cannot be used
 * is warned about and left out, without stopping the rest.
 */
#include "engine/skeleton/attachment_json.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/json_fields.h"

namespace tb {

namespace {

using json_fields::Json;
using json_fields::number;
using json_fields::text;

// Names are matched exactly, and a type that is not in this table causes the attachment to be left
// out.
constexpr std::pair<const char*, AttachmentType> kTypes[] = {
    {"region", AttachmentType::Region},
    {"mesh", AttachmentType::Mesh},
    {"linkedmesh", AttachmentType::LinkedMesh},
    {"boundingbox", AttachmentType::BoundingBox},
    {"path", AttachmentType::Path},
    {"point", AttachmentType::Point},
    {"clipping", AttachmentType::Clipping},
    // Names older exporters used for weighted meshes.
    {"skinnedmesh", AttachmentType::Mesh},
    {"weightedmesh", AttachmentType::Mesh},
};

// Every number of a JSON array (none for a missing field), or nullopt when it holds anything else.
std::optional<std::vector<float>> numbers(const Json& json) {
    // A missing list is empty rather than wrong, so a mesh with no uvs, triangles or vertices is
    // accepted as an empty one.
    if (json.is_null()) return std::vector<float>{};
    if (!json.is_array()) return std::nullopt;
    std::vector<float> out;
    out.reserve(json.size());
    for (const Json& v : json) {
        if (!v.is_number()) return std::nullopt;
        out.push_back(v.get<float>());
    }
    return out;
}

// The quad of a region attachment in its bone's space, corners bottom-left, bottom-right,
// top-right, top-left. The attachment's size is the region's size before stripping; the packed
// part sits inside it at the offsets.
std::vector<float> regionQuad(const Attachment& a, const AtlasRegion& region) {
    // Works in local units per original pixel. A width of 100 over 50 original pixels gives 2;
    // with 5 pixels stripped at the left and 40 packed, the quad runs from -50 + 10 = -40 to -40 +
    // 80 = 40. A zero original size gives factor 0, not a division by zero.
    float origW = static_cast<float>(region.origWidth > 0 ? region.origWidth : region.width);
    float origH = static_cast<float>(region.origHeight > 0 ? region.origHeight : region.height);
    float toLocalX = origW > 0 ? a.width / origW : 0;
    float toLocalY = origH > 0 ? a.height / origH : 0;
    float left = -a.width / 2 + static_cast<float>(region.offsetX) * toLocalX;
    float bottom = -a.height / 2 + static_cast<float>(region.offsetY) * toLocalY;
    float right = left + static_cast<float>(region.width) * toLocalX;
    float top = bottom + static_cast<float>(region.height) * toLocalY;
    float rad = degToRad(a.rotation), c = std::cos(rad), s = std::sin(rad);
    // Scale acts first, then rotation, then the move to x, y, so an uneven scale stretches the
    // picture along its own sides.
    Affine place{c * a.scaleX, s * a.scaleX, -s * a.scaleY, c * a.scaleY, a.x, a.y};
    std::vector<float> out;
    for (Vec2 corner : {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}}) {
        Vec2 p = place.apply(corner);
        out.insert(out.end(), {p.x, p.y});
    }
    return out;
}

// A missing or malformed colour silently becomes the default one.
SkeletonColor readColor(const Json& json) {
    auto hex = text(json, "color");
    return hex ? parseHexColor(*hex).value_or(SkeletonColor{}) : SkeletonColor{};
}

} // namespace

// Fills in `link` only for a linked mesh; for other types it is left untouched.
std::optional<Attachment> AttachmentReader::read(const std::string& key, const Json& json, PendingLink& link) {
    if (!json.is_object()) {
        warn_("attachment '" + key + "' is not an object; left out");
        return std::nullopt;
    }
    Attachment a;
    std::string type = text(json, "type").value_or("region");
    auto kind = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return type == t.first; });
    if (kind == std::end(kTypes)) {
        warn_("attachment '" + key + "' has unknown type '" + type + "'; left out");
        return std::nullopt;
    }
    a.type = kind->second;
    a.name = text(json, "name").value_or(key);
    // The path is what gets looked up in the atlas. It falls back to the name, and the name to the
    // key: key "head" with name "head-a" and no path looks for region "head-a".
    a.path = text(json, "path").value_or(a.name);
    a.color = readColor(json);
    const std::string what = "attachment '" + key + "'";
    if (json.contains("sequence")) ++unsupported_["attachment picture sequences"];
    switch (a.type) {
    case AttachmentType::Region:
        if (!readRegion(a, json)) return std::nullopt;
        bindRegion(a, what);
        // A region draws as a two-triangle mesh whose corners are worked out once, here.
        if (a.region >= 0) {
            // The binding has to come first, because the quad depends on the region's stripped
            // margins. Without a region there are no vertices and so nothing to draw.
            const AtlasRegion& region = atlas_->regions[static_cast<size_t>(a.region)];
            a.vertices.count = 4;
            a.vertices.values = regionQuad(a, region);
            a.triangles = {0, 1, 2, 0, 2, 3};
            // These corners come in the same order as those of regionQuad, so each coordinate
            // belongs to the vertex with the same index.
            auto corners = regionTexCoords(*atlas_, region);
            a.pageUVs.assign(corners.begin(), corners.end());
        }
        break;
    case AttachmentType::Mesh:
        if (!readMesh(a, json, what)) return std::nullopt;
        bindRegion(a, what);
        // Needs the uvs from readMesh. The originals are kept as well, since a linked mesh maps
        // them onto a region of its own.
        a.pageUVs = a.region >= 0 ? meshPageCoords(*atlas_, atlas_->regions[static_cast<size_t>(a.region)], a.uvs)
                                  : std::vector<Vec2>{};
        break;
    case AttachmentType::LinkedMesh: {
        auto parent = text(json, "parent");
        if (!parent) {
            warn_(what + " is a linked mesh without a parent; left out");
            return std::nullopt;
        }
        // The parent may not have been read yet, so only its name and skin are noted here.
        link.parent = *parent;
        link.parentSkin = text(json, "skin").value_or("default");
        // 3.x says `deform`, 4.x `timelines`.
        const Json& flag = json_fields::field(json, json.contains("timelines") ? "timelines" : "deform");
        // Deforms are shared with the parent unless the export says false; a missing or
        // non-boolean flag counts as true.
        link.deform = flag.is_boolean() ? flag.get<bool>() : true;
        a.width = number(json, "width", 0) * scale_;
        a.height = number(json, "height", 0) * scale_;
        // The mesh's own region is bound now, but its page coordinates wait for the parent's uvs
        // in resolveLinks.
        bindRegion(a, what);
        break;
    }
    case AttachmentType::Clipping:
    case AttachmentType::BoundingBox: {
        // A missing count is 0, and readVertices then refuses a list that does hold numbers.
        int count = static_cast<int>(number(json, "vertexCount", 0));
        if (!readVertices(json_fields::field(json, "vertices"), count, a.vertices, what)) return std::nullopt;
        if (a.type == AttachmentType::Clipping) {
            auto end = text(json, "end");
            // -1 stands for no end slot, both when none is named and when the name is unknown;
            // only the second case is warned about.
            a.clipEnd = end ? data_.findSlot(*end) : -1;
            if (end && a.clipEnd < 0)
                warn_(what + " clips up to unknown slot '" + *end + "'; it clips to the last slot");
        }
        break;
    }
    // Kept as an attachment, but its vertices are not read.
    case AttachmentType::Path: ++unsupported_["path attachments"]; break;
    case AttachmentType::Point: break;
    }
    return a;
}

bool AttachmentReader::readRegion(Attachment& a, const Json& json) {
    a.x = number(json, "x", 0) * scale_;
    a.y = number(json, "y", 0) * scale_;
    a.rotation = number(json, "rotation", 0);
    a.scaleX = number(json, "scaleX", 1);
    a.scaleY = number(json, "scaleY", 1);
    a.width = number(json, "width", 0) * scale_;
    a.height = number(json, "height", 0) * scale_;
    return true;
}

bool AttachmentReader::readMesh(Attachment& a, const Json& json, const std::string& what) {
    auto uvs = numbers(json_fields::field(json, "uvs"));
    auto triangles = numbers(json_fields::field(json, "triangles"));
    if (!uvs || uvs->size() % 2 != 0 || !triangles || triangles->size() % 3 != 0) {
        warn_(what + " is a mesh without whole 'uvs' and 'triangles' lists; left out");
        return false;
    }
    // The uv pairs set the vertex count, because the length of a weighted vertex list does not
    // reveal it.
    int count = static_cast<int>(uvs->size() / 2);
    // Has to run before the triangle loop: it limits the count to 65535, so an index below the
    // count fits in 16 bits.
    if (!readVertices(json_fields::field(json, "vertices"), count, a.vertices, what)) return false;
    for (float index : *triangles) {
        // Indices arrive as floats, which hold whole numbers of this size exactly. Fractions and
        // out-of-range values are refused before the cast could hide them.
        if (index < 0 || index >= static_cast<float>(count) || index != std::floor(index)) {
            warn_(what + " has a triangle corner that is not one of its " + std::to_string(count) +
                  " vertices; left out");
            return false;
        }
        a.triangles.push_back(static_cast<uint16_t>(index));
    }
    a.uvs = std::move(*uvs);
    a.width = number(json, "width", 0) * scale_;
    a.height = number(json, "height", 0) * scale_;
    return true;
}

// On failure `out` may be partly filled; the callers then drop the whole attachment.
bool AttachmentReader::readVertices(const Json& json, int count, VertexData& out, const std::string& what) {
    auto values = numbers(json);
    // Meshes index vertices with 16 bits.
    if (!values || count < 0 || count > 65535) {
        warn_(what + " has no usable 'vertices' list; left out");
        return false;
    }
    out.count = count;
    // Two numbers per vertex means plain x, y pairs. A weighted vertex takes at least five, so the
    // forms cannot be confused: 4 vertices need 8 numbers plain and 20 or more weighted.
    if (values->size() == static_cast<size_t>(count) * 2) {
        for (float& v : *values) v *= scale_;
        out.values = std::move(*values);
        return true;
    }
    // Weighted: per vertex n, then n times (bone, bind x, bind y, weight).
    const auto& v = *values;
    const float boneCount = static_cast<float>(data_.bones.size());
    size_t i = 0;
    for (int vertex = 0; vertex < count; ++vertex) {
        // Running out of numbers gives -1, which the next check refuses.
        float n = i < v.size() ? v[i++] : -1;
        if (n < 1 || n > boneCount || i + static_cast<size_t>(n) * 4 > v.size()) {
            warn_(what + " has weighted vertices that do not add up to its " + std::to_string(count) + "; left out");
            return false;
        }
        // Bones and values go into separate lists. At scale 1, "2, 0,5,0,0.75, 3,-5,0,0.25" adds
        // 2, 0, 3 to the bones and 5, 0, 0.75, -5, 0, 0.25 to the values, so a reader must step
        // through both together.
        out.bones.push_back(static_cast<int>(n));
        for (int k = 0; k < static_cast<int>(n); ++k, i += 4) {
            if (v[i] < 0 || v[i] >= boneCount) {
                warn_(what + " binds a vertex to a bone that does not exist; left out");
                return false;
            }
            out.bones.push_back(static_cast<int>(v[i]));
            // The bind position is a length in the bone's space and is scaled; the weight is a
            // share and is not.
            out.values.insert(out.values.end(), {v[i + 1] * scale_, v[i + 2] * scale_, v[i + 3]});
        }
    }
    // Leftover numbers mean that the list and the count disagree, so the vertices read so far
    // cannot be relied on.
    if (i != v.size()) {
        warn_(what + " has more vertex numbers than its " + std::to_string(count) + " vertices use; left out");
        return false;
    }
    return true;
}

// Without an atlas the region keeps its initial value and nothing is warned about. That value must
// be negative, since read() looks into the atlas for any region from 0 up.
void AttachmentReader::bindRegion(Attachment& a, const std::string& what) {
    if (!atlas_) return;
    a.region = atlas_->findRegion(a.path);
    if (a.region < 0) warn_("region '" + a.path + "' of " + what + " is not in the atlas; it will not draw");
}

// deformParent is a plain pointer into the skins, so the parent attachments must stay where they
// are once this has run.
void AttachmentReader::resolveLinks(const std::vector<PendingLink>& links) {
    for (const PendingLink& link : links) {
        Attachment& mesh = *link.mesh;
        int skin = data_.findSkin(link.parentSkin);
        const Attachment* parent =
            skin >= 0 ? data_.skins[static_cast<size_t>(skin)].find(link.slot, link.parent) : nullptr;
        // A parent that is itself a linked mesh is refused too, so chains of links are not
        // followed.
        if (!parent || parent->type != AttachmentType::Mesh) {
            warn_("linked mesh '" + mesh.name + "' names parent '" + link.parent + "' in skin '" + link.parentSkin +
                  "', which is no mesh; it will not draw");
            mesh.region = -1;
            continue;
        }
        // The geometry is copied, bone weights included, so the linked mesh can be posed without
        // looking at its parent.
        mesh.vertices = parent->vertices;
        mesh.uvs = parent->uvs;
        mesh.triangles = parent->triangles;
        if (link.deform) mesh.deformParent = parent;
        // The uvs refer to the original picture, not to the page, so the parent's uvs give
        // different page coordinates on this mesh's own region.
        if (mesh.region >= 0)
            mesh.pageUVs = meshPageCoords(*atlas_, atlas_->regions[static_cast<size_t>(mesh.region)], mesh.uvs);
    }
}

} // namespace tb
