#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace tumbrix {

float gainOfAttenuation(int attenuation) {
    if (attenuation <= -10000) return 0.0f;
    if (attenuation >= 0) return 1.0f;
    return std::pow(10.0f, float(attenuation) / 2000.0f);
}

Mixer::Voice Mixer::play(std::shared_ptr<const SampleBuffer> sound, const Play& how) {
    if (!sound || sound->samples.empty()) return 0;
    const int rate = how.rate > 0 ? how.rate : sound->rate;
    std::lock_guard<std::mutex> hold(lock_);
    const Voice id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    const double start = double(std::min(how.startSample, sound->samples.size() - 1));
    voices_.push_back({id, std::move(sound), start, double(rate) / outputRate_,
                       gainOfAttenuation(how.attenuation), how.loop});
    return id;
}

void Mixer::stop(Voice voice) {
    std::lock_guard<std::mutex> hold(lock_);
    std::erase_if(voices_, [voice](const Active& v) { return v.id == voice; });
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

// Linear interpolation between neighbouring samples; a looping sound's last
// sample leans on its first, so the seam is as smooth as the recording.
float Mixer::sampleAt(const Active& v, double position) {
    const auto& s = v.sound->samples;
    const size_t n = s.size();
    const size_t i = size_t(position);
    const double frac = position - double(i);
    const float a = s[i] / 32768.0f;
    size_t j = i + 1;
    if (j >= n) j = v.loop ? 0 : i;
    const float b = s[j] / 32768.0f;
    return a + float(frac) * (b - a);
}

void Mixer::mix(float* out, size_t frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard<std::mutex> hold(lock_);
    for (Active& v : voices_) {
        const double length = double(v.sound->samples.size());
        for (size_t k = 0; k < frames; ++k) {
            if (v.position >= length) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, length);
            }
            out[k] += v.gain * sampleAt(v, v.position);
            v.position += v.step;
        }
    }
    std::erase_if(voices_, [](const Active& v) {
        return !v.loop && v.position >= double(v.sound->samples.size());
    });
    for (size_t k = 0; k < frames; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

}  // namespace tumbrix
