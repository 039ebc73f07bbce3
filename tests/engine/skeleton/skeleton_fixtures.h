#pragma once
// Small exports the skeleton tests share: one pose and one animation written in each export
// generation, and an atlas with an upright and a rotated, whitespace-stripped region.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/trace.h"
#include "engine/skeleton/skeleton_json.h"

namespace tb::test {

// Two bones: `root`, and `arm` 10 along it turned 30 degrees. "wave" turns the arm to +90 at
// t=1 on an ease-in-out curve (symmetric, so t=0.5 gives exactly 45), holds that stepped until
// t=2, where it ends at 45; it also moves the root with an ease-in from t=1 to t=2, scales the
// arm linearly over the two seconds and fades the arm slot's alpha.
inline const char* const kWave37 = R"({
  "skeleton": {"spine": "3.7.94"},
  "bones": [{"name": "root", "x": 3, "rotation": 15},
            {"name": "arm", "parent": "root", "length": 100, "x": 10, "y": 5, "rotation": 30}],
  "slots": [{"name": "armSlot", "bone": "arm", "attachment": "arm", "color": "ff8080ff"}],
  "skins": {"default": {"armSlot": {"arm": {"width": 20, "height": 10, "x": 50}}}},
  "animations": {"wave": {
    "bones": {
      "arm": {
        "rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]},
                   {"time": 1, "angle": 90, "curve": "stepped"}, {"time": 2, "angle": 45}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 2, "x": 2, "y": 0.5}]},
      "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 0, "curve": [0.5, 0, 1, 1]},
                             {"time": 2, "x": 20, "y": -10}]}},
    "slots": {"armSlot": {"color": [{"time": 0, "color": "ff8080ff"}, {"time": 2, "color": "ff808000"}]}}}}
})";

inline const char* const kWave38 = R"({
  "skeleton": {"spine": "3.8.99"},
  "bones": [{"name": "root", "x": 3, "rotation": 15},
            {"name": "arm", "parent": "root", "length": 100, "x": 10, "y": 5, "rotation": 30}],
  "slots": [{"name": "armSlot", "bone": "arm", "attachment": "arm", "color": "ff8080ff"}],
  "skins": [{"name": "default", "attachments": {"armSlot": {"arm": {"width": 20, "height": 10, "x": 50}}}}],
  "animations": {"wave": {
    "bones": {
      "arm": {
        "rotate": [{"angle": 0, "curve": 0.25, "c3": 0.75},
                   {"time": 1, "angle": 90, "curve": "stepped"}, {"time": 2, "angle": 45}],
        "scale": [{}, {"time": 2, "x": 2, "y": 0.5}]},
      "root": {"translate": [{}, {"time": 1, "curve": 0.5}, {"time": 2, "x": 20, "y": -10}]}},
    "slots": {"armSlot": {"color": [{"color": "ff8080ff"}, {"time": 2, "color": "ff808000"}]}}}}
})";

inline const char* const kWave41 = R"({
  "skeleton": {"spine": "4.1.24"},
  "bones": [{"name": "root", "x": 3, "rotation": 15},
            {"name": "arm", "parent": "root", "length": 100, "x": 10, "y": 5, "rotation": 30, "transform": "normal"}],
  "slots": [{"name": "armSlot", "bone": "arm", "attachment": "arm", "color": "ff8080ff"}],
  "skins": [{"name": "default", "attachments": {"armSlot": {"arm": {"width": 20, "height": 10, "x": 50}}}}],
  "animations": {"wave": {
    "bones": {
      "arm": {
        "rotate": [{"curve": [0.25, 0, 0.75, 90]}, {"time": 1, "value": 90, "curve": "stepped"},
                   {"time": 2, "value": 45}],
        "scale": [{}, {"time": 2, "x": 2, "y": 0.5}]},
      "root": {"translate": [{}, {"time": 1, "curve": [1.5, 0, 2, 20, 1.5, 0, 2, -10]}, {"time": 2, "x": 20, "y": -10}]}},
    "slots": {"armSlot": {"alpha": [{"value": 1}, {"time": 2, "value": 0}]}}}}
})";

// 4.2 names inheritance `inherit` and may key each translation axis on its own.
inline const char* const kWave42 = R"({
  "skeleton": {"spine": "4.2.11"},
  "bones": [{"name": "root", "x": 3, "rotation": 15},
            {"name": "arm", "parent": "root", "length": 100, "x": 10, "y": 5, "rotation": 30, "inherit": "normal"}],
  "slots": [{"name": "armSlot", "bone": "arm", "attachment": "arm", "color": "ff8080ff"}],
  "skins": [{"name": "default", "attachments": {"armSlot": {"arm": {"width": 20, "height": 10, "x": 50}}}}],
  "animations": {"wave": {
    "bones": {
      "arm": {
        "rotate": [{"curve": [0.25, 0, 0.75, 90]}, {"time": 1, "value": 90, "curve": "stepped"},
                   {"time": 2, "value": 45}],
        "scalex": [{"value": 1}, {"time": 2, "value": 2}],
        "scaley": [{"value": 1}, {"time": 2, "value": 0.5}]},
      "root": {"translatex": [{}, {"time": 1, "curve": [1.5, 0, 2, 20]}, {"time": 2, "value": 20}],
               "translatey": [{}, {"time": 1, "curve": [1.5, 0, 2, -10]}, {"time": 2, "value": -10}]}},
    "slots": {"armSlot": {"rgba": [{"color": "ff8080ff"}, {"time": 2, "color": "ff808000"}]}}}}
})";

// The same packing in both atlas generations: `arm` upright, `hand` stored turned a quarter
// counter-clockwise with whitespace stripped (packed 8x12 of an original 12x16, 1 px stripped
// on the left and 3 at the bottom).
inline const char* const kAtlas3 = R"(
hero.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
arm
  rotate: false
  xy: 2, 2
  size: 20, 10
  orig: 20, 10
  offset: 0, 0
  index: -1
hand
  rotate: true
  xy: 30, 2
  size: 8, 12
  orig: 12, 16
  offset: 1, 3
  index: -1
)";

inline const char* const kAtlas4 = "hero.png\n"
                                   "\tsize: 64, 32\n"
                                   "\tfilter: Linear, Linear\n"
                                   "\tpma: true\n"
                                   "arm\n"
                                   "\tbounds: 2, 2, 20, 10\n"
                                   "hand\n"
                                   "\tbounds: 30, 2, 8, 12\n"
                                   "\toffsets: 1, 3, 12, 16\n"
                                   "\trotate: 90\n";

inline std::shared_ptr<SkeletonData> loadData(const std::string& json, float scale = 1, const Atlas* atlas = nullptr) {
    return parseSkeletonJson(json, "test.json", scale, atlas);
}

// Names parameterised cases after their `label`.
struct ByLabel {
    template <class Info> std::string operator()(const Info& case_) const { return case_.param.label; }
};

// Log lines written since the fixture started, to check what a fault reports.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override { Trace::get().clear(); }

    bool warned(const std::string& part) const {
        for (const auto& record : Trace::get().ofKind("log"))
            if (record.value("message", "").find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace tb::test
