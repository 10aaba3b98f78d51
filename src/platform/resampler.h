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

class SincKernel {
  public:
    // Half the kernel's width in source samples at full bandwidth.
    static constexpr int kHalfWidth = 16;
    // Kernel samples per source sample; between them the kernel is
    // interpolated linearly.
    static constexpr int kPhases = 512;

    static const SincKernel& shared();

    // The value of one sample of a band-limited sound at `position` (in
    // source samples). `step` is source samples per output sample: above 1
    // the copy is squeezed and the kernel is widened to cut what the output
    // cannot hold. `loop` makes the samples before the start and after the
    // end those of the other end; otherwise they are silence.
    float at(const std::vector<int16_t>& samples, double position, double step, bool loop) const;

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
