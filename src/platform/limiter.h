// The last stage of the mix: a look-ahead peak limiter. It sees each sample
// a moment before it leaves, so it can lower the gain smoothly, ahead of a
// peak, just enough to keep it under the ceiling, and let the gain come back
// slowly afterwards. No sample ever leaves above the ceiling, and the sound
// is never clipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tumbrix {

// Runs each(i) for i from 0 to count, eight at a time where it can: a loop
// of a fixed eight inside is one the compiler turns into vector instructions
// at the optimisation the game is built with, an open-ended one is not.
template <typename Each>
inline void inEights(size_t count, Each each) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (size_t j = 0; j < 8; ++j) each(i + j);
    for (; i < count; ++i) each(i);
}

class Limiter {
  public:
    static constexpr double kLookAheadSeconds = 0.0015;
    static constexpr double kReleaseSeconds = 0.05;

    Limiter(int rate, float ceiling);

    // Replaces each sample with the limited one from `latency()` samples earlier.
    void process(float* samples, size_t count);
    size_t latency() const { return delay_.size(); }

    // Samples processed, and how many of them left with their gain lowered.
    uint64_t processed() const { return processed_; }
    uint64_t reduced() const { return reduced_; }

  private:
    float limit(float x);
    float neededGainWindowMin(float needed);
    bool atRest(const float* samples, size_t count) const;
    void delayAtRest(float* samples, size_t count);
    size_t wrapped(size_t i) const { return i < window_.size() ? i : i - window_.size(); }

    float ceiling_;
    float release_;
    std::vector<float> delay_;  // the samples in flight
    std::vector<float> gains_;  // the last latency() released gains
    size_t slot_ = 0;           // of the next sample to leave, in both
    // Smallest needed gain over the last latency() + 1 samples: a queue of
    // (sample number, gain) with the gains rising from front to back.
    struct Entry {
        uint64_t n;
        float gain;
    };
    std::vector<Entry> window_;
    size_t front_ = 0, size_ = 0;
    double gainSum_;
    float held_ = 1.0f;
    uint64_t processed_ = 0, reduced_ = 0;
};

}  // namespace tumbrix
