// The game's one random generator. Every random choice of the game draws from
// it in a fixed order, so a run is repeated exactly from its seed.
#pragma once

#include <cstdint>

namespace tumbrix {

class Random {
  public:
    explicit Random(uint32_t seed = 1) { reseed(seed); }
    void reseed(uint32_t seed);
    // Uniform in [0, 1), 24 bits of resolution.
    double rnd();
    // Int(n x Rnd): a whole number 0..n-1 (n > 0).
    int below(int n) { return int(double(n) * rnd()); }
    // The whole state: a replay recorded in play stores it as its level
    // starts, since play seeds once at start-up and never names a seed.
    uint64_t state() const { return state_; }
    void setState(uint64_t state) { state_ = state; }

  private:
    uint32_t next();
    uint64_t state_ = 0;
};

}  // namespace tumbrix
