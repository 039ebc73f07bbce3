#pragma once
// The one random service: a 32-bit arc4random equivalent and the shared Mersenne twister the
// game draws uniform integers from. Both come from one seed so a run can be replayed.

#include <cstdint>
#include <random>

namespace tb {

class Random {
public:
    static Random& get();

    void seed(uint64_t seed);
    uint64_t seedValue() const { return seed_; }

    // A fresh 32-bit value, as arc4random() gives on the device.
    uint32_t arc4random();
    // The engine's shared generator (the game builds uniform_int_distribution over it).
    std::mt19937& engine() { return twister_; }
    // Uniform over [lo, hi], both included.
    int uniformInt(int lo, int hi);

private:
    Random() { seed(5489u); }
    uint64_t seed_ = 0;
    std::mt19937 arc4_;
    std::mt19937 twister_;
};

} // namespace tb
