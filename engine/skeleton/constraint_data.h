#pragma once
// The setup values of the constraints and events a skeleton export defines.

#include <string>
#include <vector>

namespace tb {

struct IkConstraintData {
    std::string name;
    int order = 0;
    std::vector<int> bones; // one, or a parent and its child
    int target = 0;
    float mix = 1, softness = 0;
    int bendDirection = 1; // +1 bends counter-clockwise (the child turns positively)
    bool compress = false, stretch = false, uniform = false;
};

struct TransformConstraintData {
    std::string name;
    int order = 0;
    std::vector<int> bones;
    int target = 0;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    bool local = false, relative = false;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue, audio;
    float volume = 1, balance = 0;
};

} // namespace tb
