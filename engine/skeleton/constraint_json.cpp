/*
 * Turns JSON lists of IK and transform constraints into entries appended to the skeleton data.
 * Both readers first resolve bone and target names to indices through one shared step, so the
 * bones must already be in `data`. An entry that fails a check is warned about and skipped, while
 * the rest of the list is still read. A list that is not an array adds nothing and gives no
 * warning.
 */
#include "engine/skeleton/constraint_json.h"

#include "engine/skeleton/json_fields.h"

namespace tb {

namespace {

using json_fields::boolean;
using json_fields::Json;
using json_fields::number;
using json_fields::text;

// The bones and target shared by both kinds; false (warned) when one is unknown or missing.
template <class Constraint>
bool readCommon(const Json& json, const SkeletonData& data, const char* kind, const ConstraintWarn& warn,
                Constraint& c) {
    c.name = text(json, "name").value_or("");
    c.order = static_cast<int>(number(json, "order", 0));
    std::string what = std::string(kind) + " constraint '" + c.name + "'";
    for (const Json& bone : json_fields::field(json, "bones")) {
        // An entry that is not a string counts as an unknown bone, and a single one rejects the
        // whole constraint rather than leaving it a shorter chain.
        int index = bone.is_string() ? data.findBone(bone.get<std::string>()) : -1;
        if (index < 0) {
            warn(what + " names a bone that does not exist; left out");
            return false;
        }
        c.bones.push_back(index);
    }
    auto target = text(json, "target");
    c.target = target ? data.findBone(*target) : -1;
    if (c.bones.empty() || c.target < 0) {
        warn(what + " has no bones or no known target; left out");
        return false;
    }
    return true;
}

} // namespace

void readIkConstraints(const Json& list, SkeletonData& data, const ConstraintWarn& warn) {
    if (!list.is_array()) return;
    for (const Json& json : list) {
        IkConstraintData ik;
        if (!readCommon(json, data, "IK", warn, ik)) continue;
        if (ik.bones.size() > 2) {
            warn("IK constraint '" + ik.name + "' has more than two bones; left out");
            continue;
        }
        // The lookup needs no range check, as readCommon only keeps indices of zero or more from
        // findBone. Order matters: parent then child passes, child then parent does not, nor does
        // a bone with its grandchild.
        if (ik.bones.size() == 2 && data.bones[static_cast<size_t>(ik.bones[1])].parent != ik.bones[0]) {
            warn("IK constraint '" + ik.name + "': its second bone is not a child of the first; left out");
            continue;
        }
        ik.mix = number(json, "mix", 1);
        ik.softness = number(json, "softness", 0);
        ik.bendDirection = boolean(json, "bendPositive", true) ? 1 : -1;
        ik.compress = boolean(json, "compress", false);
        ik.stretch = boolean(json, "stretch", false);
        ik.uniform = boolean(json, "uniform", false);
        data.ik.push_back(std::move(ik));
    }
}

// `v` needs room for six floats. The older name is the fallback of the newer, so the newer wins
// when both are given. Y falls back to the finished X: a lone translateMix of 0.5 gives 0.5 for
// both, and so does a lone mixX of 0.5.
void readTransformMixes(const Json& json, float* v) {
    v[0] = number(json, "mixRotate", number(json, "rotateMix", 1));
    v[1] = number(json, "mixX", number(json, "translateMix", 1));
    v[2] = number(json, "mixY", v[1]);
    v[3] = number(json, "mixScaleX", number(json, "scaleMix", 1));
    v[4] = number(json, "mixScaleY", v[3]);
    v[5] = number(json, "mixShearY", number(json, "shearMix", 1));
}

void readTransformConstraints(const Json& list, SkeletonData& data, float scale, const ConstraintWarn& warn) {
    if (!list.is_array()) return;
    for (const Json& json : list) {
        TransformConstraintData t;
        if (!readCommon(json, data, "transform", warn, t)) continue;
        t.offsetRotation = number(json, "rotation", 0);
        // Only the x and y offsets are lengths, so only they take the loader scale.
        t.offsetX = number(json, "x", 0) * scale;
        t.offsetY = number(json, "y", 0) * scale;
        t.offsetScaleX = number(json, "scaleX", 0);
        t.offsetScaleY = number(json, "scaleY", 0);
        t.offsetShearY = number(json, "shearY", 0);
        float mixes[6];
        readTransformMixes(json, mixes);
        t.mixRotate = mixes[0];
        t.mixX = mixes[1];
        t.mixY = mixes[2];
        t.mixScaleX = mixes[3];
        t.mixScaleY = mixes[4];
        t.mixShearY = mixes[5];
        t.local = boolean(json, "local", false);
        t.relative = boolean(json, "relative", false);
        data.transforms.push_back(std::move(t));
    }
}

} // namespace tb
