// The texture-atlas reader: any text becomes pages and regions or is refused, and every region
// gives its texture corners.

#include "engine/skeleton/atlas.h"
#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::fuzz::startRun();
    auto atlas = tb::parseAtlas(tb::fuzz::text(data, size), "fuzz.atlas");
    if (!atlas) return 0;
    for (const auto& region : atlas->regions) {
        (void)tb::regionTexCoords(*atlas, region);
        (void)atlas->findRegion(region.name);
    }
    return 0;
}
