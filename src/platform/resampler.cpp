#include "platform/resampler.h"

#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/wide_loops.h"

namespace tumbrix {

namespace {

// The passband ends at this share of the source's Nyquist frequency and the
// stopband begins at its mirror image, so that content up to the cutoff
// comes back with its images more than 50 dB down.
constexpr double kCutoff = 0.88;
// Kaiser window shape: about 60 dB of stopband with 32 taps.
constexpr double kBeta = 6.0;

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

double windowedSinc(double x) {
    const double h = SincKernel::kHalfWidth;
    if (std::abs(x) >= h) return 0;
    const double r = x / h;
    const double window = besselI0(kBeta * std::sqrt(1 - r * r)) / besselI0(kBeta);
    const double t = M_PI * kCutoff * x;
    const double sinc = x == 0 ? 1 : std::sin(t) / t;
    return kCutoff * sinc * window;
}

}  // namespace

const SincKernel& SincKernel::shared() {
    static const SincKernel kernel;
    return kernel;
}

SincKernel::SincKernel() {
    const int n = 2 * kHalfWidth * kPhases + 2;  // one spare for the interpolation
    table_.resize(size_t(n));
    for (int k = 0; k < n; ++k)
        table_[size_t(k)] = float(windowedSinc(double(k) / kPhases - kHalfWidth));
    // Offsets 0 to kPhases + 1: a fraction of 0 starts a whole kPhases in,
    // and the interpolation reads the row after.
    byPhase_.resize((kPhases + 2) * kTaps);
    for (size_t k = 0; k < kPhases + 2; ++k)
        for (size_t j = 0; j < kTaps; ++j) byPhase_[k * kTaps + j] = table_[k + j * kPhases];
}

Stride strideOf(int rate, int outputRate) {
    const int whole = std::gcd(rate, outputRate);
    return {uint32_t(rate / whole), uint32_t(outputRate / whole)};
}

float SincKernel::weight(double x) const {
    const double at = (x + kHalfWidth) * kPhases;
    if (at <= 0 || at >= double(table_.size() - 2)) return 0;
    const size_t k = size_t(at);
    const float w = float(at - double(k));
    return table_[k] + w * (table_[k + 1] - table_[k]);
}

namespace {

// The row of the first tap of a sample read `frac` past a whole source
// sample; each tap lies `w` of the way from it to the row after.
[[gnu::always_inline]] inline const float* phaseRow(const float* byPhase, double frac, float* w) {
    const double at = (1 - frac) * SincKernel::kPhases;  // table offset of the first tap
    const size_t k0 = size_t(at);
    *w = float(at - double(k0));
    return byPhase + k0 * SincKernel::kTaps;
}

using Floats = float __attribute__((vector_size(32)));

// Eight lanes from memory that need not be aligned; vectors travel by
// reference, so that the baseline and the wide builds agree on passing them.
[[gnu::always_inline]] inline Floats& load(Floats& v, const float* p) {
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Eight sums run side by side and meet at the end, pairwise: the two
// halves, then neighbours, then the pairs.
[[gnu::always_inline]] inline float total(const Floats& sum) {
    using Quad = float __attribute__((vector_size(16)));
    const Quad halves = __builtin_shufflevector(sum, sum, 0, 1, 2, 3) +
                        __builtin_shufflevector(sum, sum, 4, 5, 6, 7);
    const Quad pairs = halves + __builtin_shufflevector(halves, halves, 1, 0, 3, 2);
    return pairs[0] + pairs[2];
}

// One output sample from the source samples under the kernel, eight at a
// time: each weight lies `w` of the way from its kernel sample in row t0 to
// the one in row t1.
[[gnu::always_inline]] inline float weighBetween(const float* s, const float* t0, float w) {
    Floats sum{}, x, a, b;
#pragma GCC unroll 4
    for (size_t j = 0; j < SincKernel::kTaps; j += 8) {
        load(a, t0 + j);
        load(b, t0 + SincKernel::kTaps + j);
        sum += load(x, s + j) * (a + w * (b - a));
    }
    return total(sum);
}

// Without a branch: a rate like 11000 Hz crosses a whole sample at no
// pattern short enough to predict.
[[gnu::always_inline]] inline void stepOn(Stride stride, uint32_t& phase, size_t& ahead) {
    phase += stride.advance;
    const uint32_t over = phase >= stride.phases;
    phase -= over * stride.phases;
    ahead += over;
}

// The stride's taps looked up: one product per tap.
WIDE_WHERE_THE_MACHINE_HAS_IT
void readLookedUp(const float* window, Stride stride, const float* taps, uint32_t& phase,
                  size_t& ahead, float* out, size_t count) {
    uint32_t p = phase;
    size_t at = ahead;
    for (size_t k = 0; k < count; ++k) {
        const float* s = window + at;
        const float* t = taps + size_t(p) * SincKernel::kTaps;
        Floats sum{}, x, y;
#pragma GCC unroll 4
        for (size_t j = 0; j < SincKernel::kTaps; j += 8) sum += load(x, s + j) * load(y, t + j);
        out[k] = total(sum);
        stepOn(stride, p, at);
    }
    phase = p;
    ahead = at;
}

// Rates with many phases (a pitch picked at random each time) interpolate
// every sample's taps from the kernel as they go.
WIDE_WHERE_THE_MACHINE_HAS_IT
void readBetween(const float* window, Stride stride, const float* byPhase, uint32_t& phase,
                 size_t& ahead, float* out, size_t count) {
    uint32_t p = phase;
    size_t at = ahead;
    // The table offset of the first tap, (1 - p / phases) x kPhases, in
    // fixed point with 32 bits of fraction: in floating point, converting
    // to and fro took longer than the taps.
    const uint64_t perPhase = (uint64_t(SincKernel::kPhases) << 32) / stride.phases;
    for (size_t k = 0; k < count; ++k) {
        const uint64_t offset = (stride.phases - p) * perPhase;
        const float* row = byPhase + (offset >> 32) * SincKernel::kTaps;
        out[k] = weighBetween(window + at, row, float(uint32_t(offset)) * 0x1p-32f);
        stepOn(stride, p, at);
    }
    phase = p;
    ahead = at;
}

}  // namespace

void SincKernel::read(const float* window, Stride stride, const std::vector<float>& taps,
                      ReadHead& head, float* out, size_t count) const {
    size_t ahead = 0;
    if (taps.empty())
        readBetween(window, stride, byPhase_.data(), head.phase, ahead, out, count);
    else
        readLookedUp(window, stride, taps.data(), head.phase, ahead, out, count);
    head.sample += int64_t(ahead);
}

std::vector<float> SincKernel::tapsByPhase(Stride stride) const {
    std::vector<float> taps;
    if (stride.phases > kMostPhasesLookedUp || stride.advance > stride.phases) return taps;
    taps.resize(stride.phases * kTaps);
    for (uint32_t p = 0; p < stride.phases; ++p) {
        float w;
        const float* t0 = phaseRow(byPhase_.data(), double(p) / stride.phases, &w);
        for (size_t j = 0; j < kTaps; ++j)
            taps[p * kTaps + j] = t0[j] + w * (t0[kTaps + j] - t0[j]);
    }
    return taps;
}

// The common case: the whole kernel lies over the sound, at full bandwidth.
// Every tap sits the same fraction between two kernel samples, so one
// interpolation weight serves them all.
float SincKernel::inside(const int16_t* s, size_t first, double frac) const {
    float window[kTaps];
    for (size_t j = 0; j < kTaps; ++j) window[j] = float(s[first + j]) * (1.0f / 32768.0f);
    float w;
    const float* t0 = phaseRow(byPhase_.data(), frac, &w);
    return weighBetween(window, t0, w);
}

float SincKernel::at(const std::vector<int16_t>& samples, double position, double step,
                     bool loop) const {
    const int64_t n = int64_t(samples.size());
    const double floorPos = std::floor(position);
    const int64_t centre = int64_t(floorPos);
    const double frac = position - floorPos;
    if (step <= 1.0) {
        const int64_t first = centre - kHalfWidth + 1;
        if (first >= 0 && first + 2 * kHalfWidth <= n)
            return inside(samples.data(), size_t(first), frac);
    }
    // Widened kernel (a squeezed copy) or one reaching over an end.
    const double scale = step > 1.0 ? 1.0 / step : 1.0;
    const int64_t reach = int64_t(std::ceil(kHalfWidth / scale));
    float sum = 0;
    for (int64_t i = centre - reach + 1; i <= centre + reach; ++i) {
        int64_t j = i;
        if (j < 0 || j >= n) {
            if (!loop) continue;
            j = ((j % n) + n) % n;
        }
        sum += float(samples[size_t(j)]) * float(scale) * weight(scale * (double(i) - position));
    }
    return sum * (1.0f / 32768.0f);
}

}  // namespace tumbrix
