#include "platform/limiter.h"

#include <algorithm>
#include <cmath>

namespace tumbrix {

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
    const size_t cap = window_.size();
    while (size_ > 0 && window_[(front_ + size_ - 1) % cap].gain >= needed) --size_;
    window_[(front_ + size_) % cap] = {processed_, needed};
    ++size_;
    if (window_[front_].n + cap <= processed_) {
        front_ = (front_ + 1) % cap;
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
    const size_t slot = size_t(processed_ % delay_.size());
    gainSum_ += double(held_) - double(gains_[slot]);
    gains_[slot] = held_;
    const float gain = std::min(1.0f, float(gainSum_ / double(delay_.size())));
    const float out = delay_[slot] * gain;
    delay_[slot] = x;
    ++processed_;
    reduced_ += gain < 0.9988f;  // more than a hundredth of a decibel
    // Rounding in the running sum may leave a part in a million over.
    return std::clamp(out, -ceiling_, ceiling_);
}

void Limiter::process(float* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) samples[i] = limit(samples[i]);
}

}  // namespace tumbrix
