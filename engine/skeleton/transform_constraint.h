#pragma once
// Transform constraints: bones take on part of a target bone's rotation, position, scale and
// shear (plus offsets), by the constraint's mixes.

namespace tb {

class Skeleton;
struct TransformConstraint;

// World-space constraints change the bones' world transforms; local ones their applied values
// (the caller then rebuilds their world transforms and their children's).
void applyTransformConstraint(Skeleton& skeleton, const TransformConstraint& constraint);

} // namespace tb
