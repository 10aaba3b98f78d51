#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace tumbrix {

namespace {
constexpr size_t kMaxFading = 32;
}  // namespace

float gainOfAttenuation(int attenuation) {
    if (attenuation <= -10000) return 0.0f;
    if (attenuation >= 0) return 1.0f;
    return std::pow(10.0f, float(attenuation) / 2000.0f);
}

Mixer::Mixer(int outputRate)
    : outputRate_(outputRate), limiter_(outputRate, std::pow(10.0f, kCeilingDb / 20.0f)) {}

Mixer::Voice Mixer::play(std::shared_ptr<const SampleBuffer> sound, const Play& how) {
    if (!sound || sound->samples.empty()) return 0;
    const int rate = how.rate > 0 ? how.rate : sound->rate;
    if (rate <= 0) return 0;
    const size_t start = std::min(how.startSample, sound->samples.size() - 1);
    const Stride stride = strideOf(rate, outputRate_);
    // Worked out before the sound thread is held up.
    std::vector<float> taps = SincKernel::shared().tapsByPhase(stride);
    std::lock_guard<std::mutex> hold(lock_);
    const Voice id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    Active v{id,      std::move(sound), {int64_t(start), 0},
             stride,  std::move(taps),  gainOfAttenuation(how.attenuation),
             how.loop};
    // Effects begin at rest, but a looping track (and any copy started past
    // its beginning) begins mid-wave: it fades in as a stopped copy fades out.
    if (how.loop || start > 0) {
        v.level = 0.0f;
        v.levelStep = fadeStep();
    }
    voices_.push_back(std::move(v));
    return id;
}

// A stopped copy is gone at once for the game, but the ear hears it fade out
// over a few milliseconds: cut off mid-wave, the music would click whenever
// the screen changes it.
void Mixer::stop(Voice voice) {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->id != voice) continue;
        fading_.push_back(std::move(*it));
        fading_.back().levelStep = -fadeStep();
        voices_.erase(it);
        // Nobody may be pulling samples (a headless run not listening).
        if (fading_.size() > kMaxFading) fading_.erase(fading_.begin());
        return;
    }
}

void Mixer::setAttenuation(Voice voice, int attenuation) {
    std::lock_guard<std::mutex> hold(lock_);
    for (Active& v : voices_) {
        if (v.id == voice) v.gain = gainOfAttenuation(attenuation);
    }
}

bool Mixer::playing(Voice voice) const {
    std::lock_guard<std::mutex> hold(lock_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Active& v) { return v.id == voice; });
}

size_t Mixer::voiceCount() const {
    std::lock_guard<std::mutex> hold(lock_);
    return voices_.size();
}

// A voice adds its samples to the bus until it ends; a looping one wraps
// round, and the resampler reads over the seam from the other end.
void Mixer::addVoice(Active& v, float* bus, size_t frames) {
    if (read_.size() < frames) read_.resize(frames);
    const bool squeezed = v.stride.advance > v.stride.phases;
    const size_t count = squeezed ? readSqueezed(v, frames) : readAtFullBandwidth(v, frames);
    const float* in = read_.data();
    size_t k = 0;
    for (; k < count && v.levelStep != 0.0f; ++k) {
        v.level = std::clamp(v.level + v.levelStep, 0.0f, 1.0f);
        if (v.level == 0.0f) return;  // faded out
        if (v.level == 1.0f) v.levelStep = 0.0f;
        bus[k] += v.gain * v.level * in[k];
    }
    const float gain = v.gain;  // a fade over is at full level
    for (; k < count; ++k) bus[k] += gain * in[k];
}

// Up to the end of a one-shot copy, the source samples that the next frames
// reach are laid out once, as the output wants them, and read from there.
size_t Mixer::readAtFullBandwidth(Active& v, size_t frames) {
    const int64_t length = int64_t(v.sound->samples.size());
    const uint64_t phases = v.stride.phases, advance = v.stride.advance;
    uint64_t count = frames;
    if (!v.loop) {
        if (v.head.sample >= length) return 0;
        const uint64_t before = uint64_t(length - v.head.sample) * phases - v.head.phase;
        count = std::min<uint64_t>(count, (before + advance - 1) / advance);
    }
    if (count == 0) return 0;
    const uint64_t reach = (v.head.phase + (count - 1) * advance) / phases;
    fillWindow(v, v.head.sample - (SincKernel::kHalfWidth - 1), size_t(reach) + SincKernel::kTaps);
    SincKernel::shared().read(window_.data(), v.stride, v.taps, v.head, read_.data(),
                              size_t(count));
    if (v.loop) v.head.sample %= length;
    return size_t(count);
}

// The samples from `first` on, silence past either end of a one-shot copy
// and the other end's samples past an end of a looping one.
void Mixer::fillWindow(const Active& v, int64_t first, size_t count) {
    if (window_.size() < count) window_.resize(count);
    const std::vector<int16_t>& s = v.sound->samples;
    const int64_t n = int64_t(s.size());
    for (size_t i = 0; i < count;) {
        const int64_t j = first + int64_t(i);
        if (j >= 0 && j < n) {
            const size_t run = std::min(count - i, size_t(n - j));
            const int16_t* from = s.data() + j;
            float* to = window_.data() + i;
            for (size_t k = 0; k < run; ++k) to[k] = float(from[k]) * (1.0f / 32768.0f);
            i += run;
        } else {
            window_[i++] = v.loop ? float(s[size_t((j % n + n) % n)]) * (1.0f / 32768.0f) : 0.0f;
        }
    }
}

// A copy played faster than the output can hold reads each sample through
// a kernel widened to its own rate.
size_t Mixer::readSqueezed(Active& v, size_t frames) {
    const SincKernel& kernel = SincKernel::shared();
    const int64_t length = int64_t(v.sound->samples.size());
    const double step = double(v.stride.advance) / v.stride.phases;
    for (size_t k = 0; k < frames; ++k) {
        if (v.head.sample >= length) {
            if (!v.loop) return k;
            v.head.sample %= length;
        }
        const double position = double(v.head.sample) + double(v.head.phase) / v.stride.phases;
        read_[k] = kernel.at(v.sound->samples, position, step, v.loop);
        v.head.phase += v.stride.advance;
        v.head.sample += v.head.phase / v.stride.phases;
        v.head.phase %= v.stride.phases;
    }
    return frames;
}

bool Mixer::ended(const Active& v) {
    return !v.loop && v.head.sample >= int64_t(v.sound->samples.size());
}

void Mixer::mix(float* out, size_t frames) {
    std::lock_guard<std::mutex> hold(lock_);
    std::fill(out, out + frames, 0.0f);
    for (Active& v : voices_) addVoice(v, out, frames);
    for (Active& v : fading_) addVoice(v, out, frames);
    std::erase_if(voices_, ended);
    std::erase_if(fading_, [](const Active& v) { return ended(v) || v.level == 0.0f; });
    const float headroom = std::pow(10.0f, kHeadroomDb / 20.0f);
    inEights(frames, [&](size_t k) { out[k] *= headroom; });
    limiter_.process(out, frames);
}

float Mixer::fadeStep() const {
    return 1.0f / (float(outputRate_) * kFadeSeconds);
}

Mixer::Figures Mixer::figures() const {
    std::lock_guard<std::mutex> hold(lock_);
    return {limiter_.processed(), limiter_.reduced()};
}

}  // namespace tumbrix
