#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/resampler.h"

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
    std::lock_guard<std::mutex> hold(lock_);
    const Voice id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    const double start = double(std::min(how.startSample, sound->samples.size() - 1));
    Active v{id,
             std::move(sound),
             start,
             double(rate) / outputRate_,
             gainOfAttenuation(how.attenuation),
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
    const SincKernel& kernel = SincKernel::shared();
    const double length = double(v.sound->samples.size());
    for (size_t k = 0; k < frames; ++k) {
        if (v.position >= length) {
            if (!v.loop) return;
            v.position = std::fmod(v.position, length);
        }
        if (v.levelStep != 0.0f) {
            v.level = std::clamp(v.level + v.levelStep, 0.0f, 1.0f);
            if (v.level == 0.0f) return;  // faded out
            if (v.level == 1.0f) v.levelStep = 0.0f;
        }
        bus[k] += v.gain * v.level * kernel.at(v.sound->samples, v.position, v.step, v.loop);
        v.position += v.step;
    }
}

void Mixer::mix(float* out, size_t frames) {
    std::lock_guard<std::mutex> hold(lock_);
    std::fill(out, out + frames, 0.0f);
    for (Active& v : voices_) addVoice(v, out, frames);
    for (Active& v : fading_) addVoice(v, out, frames);
    const auto ended = [](const Active& v) {
        return !v.loop && v.position >= double(v.sound->samples.size());
    };
    std::erase_if(voices_, ended);
    std::erase_if(fading_, [&](const Active& v) { return ended(v) || v.level == 0.0f; });
    const float headroom = std::pow(10.0f, kHeadroomDb / 20.0f);
    for (size_t k = 0; k < frames; ++k) out[k] *= headroom;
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
