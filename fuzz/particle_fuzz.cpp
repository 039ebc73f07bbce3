// The particle reader: a property list becomes an emitter or is refused, its embedded picture
// unpacks within the limit or is refused, and the emitter runs two seconds on whatever numbers
// the file holds.

#include "engine/base/ref.h"
#include "engine/fx/particle_config.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/particle_texture.h"
#include "engine/io/plist.h"
#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::fuzz::startRun();
    auto plist = tb::parsePlist(tb::fuzz::text(data, size), "fuzz.plist");
    if (!plist) return 0;
    std::string error;
    auto config = tb::particleConfigFromPlist(*plist, error);
    if (!config) return 0;
    (void)config->emissionRate();
    if (!config->textureImageData.empty() || config->textureImageDataBroken) {
        auto picture = tb::embeddedPictureFile(*config, error);
        if (picture && picture->size() > tb::kMaxEmbeddedPictureBytes) __builtin_trap();
    }
    tb::ParticleSystem* emitter = tb::ParticleSystem::create(*config, "fuzz.plist");
    for (int step = 0; step < 120; ++step) emitter->update(1.f / 60.f);
    tb::AutoreleasePool::get().drain();
    return 0;
}
