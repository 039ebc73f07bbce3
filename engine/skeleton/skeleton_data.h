#pragma once
// The shared, read-only model of a skeleton export: bones, slots, skins with their attachments,
// and animations. Many Skeleton instances can pose one SkeletonData.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/blend_mode.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/constraint_data.h"
#include "engine/skeleton/skeleton_color.h"
#include "engine/skeleton/vertex_data.h"

namespace tb {

enum class BoneInherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0, x = 0, y = 0, rotation = 0; // rotation in degrees, counter-clockwise
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;
};

struct SlotData {
    std::string name;
    int bone = 0;
    SkeletonColor color;
    std::optional<SkeletonColor> dark;     // two-colour tint: what the texture's dark parts take on
    std::optional<std::string> attachment; // setup attachment key
    BlendMode blend = BlendMode::Normal;
};

enum class AttachmentType { Region, Mesh, LinkedMesh, BoundingBox, Path, Point, Clipping };

// Regions and meshes (linked ones included) draw; clipping attachments cut the slots after them;
// bounding boxes, paths and points are kept with their name so keys that refer to them resolve.
struct Attachment {
    AttachmentType type = AttachmentType::Region;
    std::string name;
    std::string path; // atlas region name
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    SkeletonColor color;
    int region = -1; // index into the atlas the data was loaded with; -1 when it has none

    // Meshes, clipping polygons and bounding boxes: the vertices in their bone (or bones') space.
    VertexData vertices;
    std::vector<float> uvs;          // meshes: u, v per vertex across the upright region
    std::vector<uint16_t> triangles; // meshes: index triples
    std::vector<Vec2> pageUVs;       // meshes: page coordinates of each vertex, worked out on loading
    // A linked mesh that plays its parent's deform keys names that parent here.
    const Attachment* deformParent = nullptr;
    int clipEnd = -1; // clipping: the last slot it clips
};

// Orders (slot, key) pairs and lets a lookup use a string_view key without a copy.
struct SlotKeyLess {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        if (a.first != b.first) return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

struct Skin {
    std::string name;
    // (slot, key); a map, so attachments keep their address while others are added.
    std::map<std::pair<int, std::string>, Attachment, SlotKeyLess> attachments;

    const Attachment* find(int slot, std::string_view key) const;
};

struct SkeletonData {
    std::string version; // "major.minor.patch" as exported, may be empty
    float width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    int defaultSkin = -1;
    std::vector<IkConstraintData> ik;
    std::vector<TransformConstraintData> transforms;
    std::vector<EventData> events;
    std::vector<SkeletonAnimation> animations;

    bool empty() const { return bones.empty(); }
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findSkin(std::string_view name) const;
    const SkeletonAnimation* findAnimation(std::string_view name) const;
    int findIk(std::string_view name) const;
    int findTransform(std::string_view name) const;
    int findEvent(std::string_view name) const;
    // Looks in `skin` first, then in the default skin; `skin` may be -1 (none chosen).
    const Attachment* findAttachment(int skin, int slot, std::string_view key) const;
};

} // namespace tb
