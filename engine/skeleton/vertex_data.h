#pragma once
// The vertices of meshes, clipping polygons and bounding boxes as exports write them: x, y pairs
// in the slot's bone space, or weighted, each vertex a blend of positions bound to several bones.

#include <cstddef>
#include <vector>

#include "engine/base/geometry.h"

namespace tb {

class Skeleton;

struct VertexData {
    int count = 0; // vertices
    // Weighted only: per vertex the number n of bones, then n bone indices.
    std::vector<int> bones;
    // Unweighted: x, y per vertex. Weighted: bind x, bind y, weight per (vertex, bone) entry.
    std::vector<float> values;

    bool weighted() const { return !bones.empty(); }
    // How many numbers a deform key offsets: two per vertex, or two per weighted entry.
    size_t deformLength() const { return weighted() ? values.size() / 3 * 2 : values.size(); }
};

// Writes `data.count` positions in the skeleton's node space. `bone` is the slot's bone (used by
// unweighted vertices); `deform`, when not empty, holds deformLength() offsets added first.
void computeWorldVertices(const Skeleton& skeleton, int bone, const VertexData& data, const std::vector<float>& deform,
                          Vec2* out);

} // namespace tb
