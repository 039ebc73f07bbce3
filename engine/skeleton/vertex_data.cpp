/*
 * Turns stored vertices into positions, through one bone's world matrix or, for weighted data, as
 * a weighted sum over several bones.
 */
#include "engine/skeleton/vertex_data.h"

#include "engine/skeleton/skeleton.h"

namespace tb {

void computeWorldVertices(const Skeleton& skeleton, int bone, const VertexData& data, const std::vector<float>& deform,
                          Vec2* out) {
    // A deform whose length does not match is ignored, which keeps the indexing below within its
    // bounds.
    const bool deformed = deform.size() == data.deformLength();
    if (!data.weighted()) {
        const Affine& world = skeleton.bones()[static_cast<size_t>(bone)].world;
        for (int v = 0; v < data.count; ++v) {
            size_t i = static_cast<size_t>(v) * 2;
            Vec2 local{data.values[i], data.values[i + 1]};
            if (deformed) local += Vec2{deform[i], deform[i + 1]};
            out[v] = world.apply(local);
        }
        return;
    }
    const auto& bones = skeleton.bones();
    // b steps over counts and indices, entry over bindings only: with bones {2, 5, 7, 1, 5} the
    // second vertex starts at b = 3, entry = 2.
    size_t b = 0, entry = 0;
    for (int v = 0; v < data.count; ++v) {
        int n = data.bones[b++];
        Vec2 sum;
        for (int k = 0; k < n; ++k, ++entry) {
            const Affine& world = bones[static_cast<size_t>(data.bones[b++])].world;
            Vec2 bind{data.values[entry * 3], data.values[entry * 3 + 1]};
            if (deformed) bind += Vec2{deform[entry * 2], deform[entry * 2 + 1]};
            // Weights are used as stored, without being normalised.
            sum += world.apply(bind) * data.values[entry * 3 + 2];
        }
        out[v] = sum;
    }
}

} // namespace tb
