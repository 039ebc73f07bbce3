// The skeleton reader: any text becomes skeleton data or is refused, and every animation of what
// reads plays looped for half a second on a skeleton of it.

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_json.h"
#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::fuzz::startRun();
    auto skeletonData = tb::parseSkeletonJson(tb::fuzz::text(data, size), "fuzz.json", 1, nullptr);
    if (!skeletonData) return 0;
    tb::Skeleton skeleton(skeletonData);
    tb::AnimationState state(skeletonData);
    for (const auto& animation : skeletonData->animations) {
        state.setAnimation(0, animation.name, true);
        for (int step = 0; step < 30; ++step) {
            state.update(1.f / 60.f);
            state.apply(skeleton);
        }
    }
    return 0;
}
