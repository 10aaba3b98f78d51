#include "base/random.h"

namespace tumbrix {

// A 64-bit linear congruential step with a permuted 32-bit output: small,
// fast and the same on every machine and library.
void Random::reseed(uint32_t seed) {
    state_ = 0x853c49e6748fea9bULL ^ (uint64_t(seed) * 0x9E3779B97F4A7C15ULL);
    next();
}

uint32_t Random::next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

double Random::rnd() {
    return double(next() >> 8) / 16777216.0;
}

}  // namespace tumbrix
