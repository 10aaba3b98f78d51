// Reading a sound between its samples: band-limited interpolation with a
// Kaiser-windowed sinc, so a copy played at another rate than the output's
// keeps its mirror images (the copies of its spectrum above the source's
// Nyquist frequency) far under the signal. Each copy has a rate of its own
// (a chick's boing plays up to twice as fast), so the filter is evaluated
// from one finely sampled kernel rather than from a table per rate pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tumbrix {

// A copy's rate against the output's as a fraction in lowest terms: each
// output sample moves `advance` / `phases` source samples on. Kept whole, the
// reading position never drifts, and a copy whose fraction has a small
// denominator (the music, at a quarter of the output's rate) comes back to
// the same few places between two samples over and over.
struct Stride {
    uint32_t advance = 1;
    uint32_t phases = 1;
};
Stride strideOf(int rate, int outputRate);

// Where a copy is reading: the source sample under the kernel's centre and
// how many phases past it.
struct ReadHead {
    int64_t sample = 0;
    uint32_t phase = 0;
};

class SincKernel {
  public:
    // Half the kernel's width in source samples at full bandwidth.
    static constexpr int kHalfWidth = 16;
    static constexpr size_t kTaps = 2 * kHalfWidth;
    // Kernel samples per source sample; between them the kernel is
    // interpolated linearly.
    static constexpr int kPhases = 512;
    // A stride with at most this many phases has its taps worked out once,
    // when the copy starts, rather than for every sample.
    static constexpr uint32_t kMostPhasesLookedUp = 1024;

    static const SincKernel& shared();

    // The value of one sample of a band-limited sound at `position` (in
    // source samples). `step` is source samples per output sample: above 1
    // the copy is squeezed and the kernel is widened to cut what the output
    // cannot hold. `loop` makes the samples before the start and after the
    // end those of the other end; otherwise they are silence.
    float at(const std::vector<int16_t>& samples, double position, double step, bool loop) const;

    // The taps of every phase of a stride that reads at full bandwidth, row
    // by row; empty when there are too many phases to be worth it.
    std::vector<float> tapsByPhase(Stride stride) const;

    // Reads `count` samples at full bandwidth (a stride of at most one source
    // sample) into out, moving the head on. `window` holds the source samples
    // from kTaps / 2 - 1 before the head onwards, as -1..1, as far as the
    // reading goes; `taps` is the stride's tapsByPhase, or empty.
    void read(const float* window, Stride stride, const std::vector<float>& taps, ReadHead& head,
              float* out, size_t count) const;

  private:
    SincKernel();
    float weight(double x) const;  // x in source samples from the centre, full bandwidth
    float inside(const int16_t* s, size_t first, double frac) const;

    std::vector<float> table_;  // kernel at x = k / kPhases - kHalfWidth
    // The same by phase: row k holds the 2 * kHalfWidth taps that lie k
    // kernel samples past a whole source sample, side by side, so a sample's
    // taps are read in one sweep rather than kPhases floats apart.
    std::vector<float> byPhase_;
};

}  // namespace tumbrix
