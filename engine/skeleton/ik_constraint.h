#pragma once
// Inverse kinematics: turns one bone, or a bone and its child, so the chain reaches a target bone.

namespace tb {

class Skeleton;
struct IkConstraint;

// Changes the applied rotation (and, when stretching or compressing, the applied scale) of the
// constraint's bones; the world transforms of its first bone's parent and of the target must be
// current. Leaves the first bone's world transform current; the caller rebuilds the rest.
void applyIkConstraint(Skeleton& skeleton, const IkConstraint& constraint);

} // namespace tb
