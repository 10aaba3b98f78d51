#include "platform/limiter.h"

#include <algorithm>
#include <cmath>

namespace tumbrix {

namespace {
// A sample counts as turned down below this gain: a hundredth of a decibel.
constexpr float kReducedBelow = 0.9988f;
}  // namespace

Limiter::Limiter(int rate, float ceiling) : ceiling_(ceiling) {
    const size_t ahead = std::max<size_t>(1, size_t(std::lround(rate * kLookAheadSeconds)));
    release_ = float(1.0 - std::exp(-1.0 / (rate * kReleaseSeconds)));
    delay_.assign(ahead, 0.0f);
    gains_.assign(ahead, 1.0f);
    window_.resize(ahead + 1);
    gainSum_ = double(ahead);
}

// The gain each sample would need alone, as the minimum over the samples
// still in flight: whatever leaves next has been seen by every gain that the
// smoothing averages over.
float Limiter::neededGainWindowMin(float needed) {
    while (size_ > 0 && window_[wrapped(front_ + size_ - 1)].gain >= needed) --size_;
    window_[wrapped(front_ + size_)] = {processed_, needed};
    ++size_;
    if (window_[front_].n + window_.size() <= processed_) {
        front_ = wrapped(front_ + 1);
        --size_;
    }
    return window_[front_].gain;
}

// Gains fall at once to what the window needs and rise back with the release
// time; their average over the look-ahead is a ramp that reaches each peak's
// gain by the time the peak leaves.
float Limiter::limit(float x) {
    const float magnitude = std::abs(x);
    const float needed = magnitude > ceiling_ ? ceiling_ / magnitude : 1.0f;
    const float lowest = neededGainWindowMin(needed);
    held_ = lowest < held_ ? lowest : held_ + release_ * (lowest - held_);
    gainSum_ += double(held_) - double(gains_[slot_]);
    gains_[slot_] = held_;
    const float gain = std::min(1.0f, float(gainSum_ / double(delay_.size())));
    const float out = delay_[slot_] * gain;
    delay_[slot_] = x;
    if (++slot_ == delay_.size()) slot_ = 0;
    ++processed_;
    reduced_ += gain < kReducedBelow;
    // Rounding in the running sum may leave a part in a million over.
    return std::clamp(out, -ceiling_, ceiling_);
}

void Limiter::process(float* samples, size_t count) {
    if (atRest(samples, count)) {
        delayAtRest(samples, count);
        return;
    }
    for (size_t i = 0; i < count; ++i) samples[i] = limit(samples[i]);
}

// Most of the time nothing needs turning down and the gain has come back as
// far as it will (it stops a hair under 1 in floating point, for good): every
// gain in flight is the same and nothing in sight needs less than 1, so each
// next gain is that one again while no sample reaches the ceiling.
bool Limiter::atRest(const float* samples, size_t count) const {
    if (size_ > 0 && window_[front_].gain < 1.0f) return false;
    if (std::any_of(gains_.begin(), gains_.end(), [&](float g) { return g != held_; }))
        return false;
    uint32_t over = 0;
    inEights(count, [&](size_t i) { over |= std::abs(samples[i]) > ceiling_; });
    return over == 0;
}

// What limit() does sample by sample at rest: the samples only wait their
// turn, at the one gain. The window of needed gains is left empty: a need of
// 1 gives way to whatever the next sample needs.
void Limiter::delayAtRest(float* samples, size_t count) {
    for (size_t done = 0; done < count;) {
        const size_t run = std::min(count - done, delay_.size() - slot_);
        std::swap_ranges(samples + done, samples + done + run, delay_.begin() + long(slot_));
        done += run;
        slot_ += run;
        if (slot_ == delay_.size()) slot_ = 0;
    }
    // Every sample in flight was within the ceiling when it came in, and the
    // gain is at most 1: no clamp is needed to keep them so.
    const float gain = std::min(1.0f, float(gainSum_ / double(delay_.size())));
    inEights(count, [&](size_t i) { samples[i] *= gain; });
    processed_ += count;  // none turned down: at rest the gain is far nearer 1 than 0.01 dB
    size_ = 0;
}

}  // namespace tumbrix
