#include "engine/base/random.h"

namespace tb {

Random& Random::get() {
    static Random instance;
    return instance;
}

void Random::seed(uint64_t seed) {
    seed_ = seed;
    // Two independent streams, so draws from one never shift the other.
    std::seed_seq arcSeq{uint32_t(seed), uint32_t(seed >> 32), 0xA4C4u};
    std::seed_seq mtSeq{uint32_t(seed), uint32_t(seed >> 32), 0x3779u};
    arc4_.seed(arcSeq);
    twister_.seed(mtSeq);
}

uint32_t Random::arc4random() { return static_cast<uint32_t>(arc4_()); }

int Random::uniformInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(twister_); }

} // namespace tb
