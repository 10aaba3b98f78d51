#include "platform/resampler.h"

#include <cmath>
#include <cstring>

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
    constexpr size_t kTaps = 2 * kHalfWidth;
    byPhase_.resize((kPhases + 2) * kTaps);
    for (size_t k = 0; k < kPhases + 2; ++k)
        for (size_t j = 0; j < kTaps; ++j) byPhase_[k * kTaps + j] = table_[k + j * kPhases];
}

float SincKernel::weight(double x) const {
    const double at = (x + kHalfWidth) * kPhases;
    if (at <= 0 || at >= double(table_.size() - 2)) return 0;
    const size_t k = size_t(at);
    const float w = float(at - double(k));
    return table_[k] + w * (table_[k + 1] - table_[k]);
}

namespace {

// The taps of one output sample, eight at a time: each weight lies `w` of
// the way from its kernel sample in row t0 to the one in row t1. Eight sums
// run side by side and meet at the end.
WIDE_WHERE_THE_MACHINE_HAS_IT
float weighTaps(const int16_t* s, const float* t0, const float* t1, float w) {
    using Floats = float __attribute__((vector_size(32)));
    using Shorts = int16_t __attribute__((vector_size(16)));
    Floats sum{};
    for (int j = 0; j < 2 * SincKernel::kHalfWidth; j += 8) {
        Shorts in;
        Floats a, b;
        std::memcpy(&in, s + j, sizeof in);
        std::memcpy(&a, t0 + j, sizeof a);
        std::memcpy(&b, t1 + j, sizeof b);
        sum += __builtin_convertvector(in, Floats) * (a + w * (b - a));
    }
    return ((sum[0] + sum[4]) + (sum[1] + sum[5])) + ((sum[2] + sum[6]) + (sum[3] + sum[7]));
}

}  // namespace

// The common case: the whole kernel lies over the sound, at full bandwidth.
// Every tap sits the same fraction between two kernel samples, so one
// interpolation weight serves them all.
float SincKernel::inside(const int16_t* s, size_t first, double frac) const {
    const double at = (1 - frac) * kPhases;  // table offset of the first tap
    const size_t k0 = size_t(at);
    const float w = float(at - double(k0));
    constexpr size_t kTaps = 2 * kHalfWidth;
    const float* t0 = byPhase_.data() + k0 * kTaps;
    return weighTaps(s + first, t0, t0 + kTaps, w) * (1.0f / 32768.0f);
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
