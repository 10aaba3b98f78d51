// The sound mixer: any number of voices playing at once, each a copy of a
// loaded sound with its own playback rate, attenuation, start position and
// looping. Loaded samples are shared between copies. The audio backend pulls
// mixed samples from its own thread; the game thread starts and stops voices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tumbrix {

// A loaded sound: mono samples at their stored rate.
struct SampleBuffer {
    std::vector<int16_t> samples;
    int rate = 11025;
};

// Attenuation in hundredths of a decibel (0 loudest, -10000 silent) as a gain.
float gainOfAttenuation(int attenuation);

class Mixer {
  public:
    using Voice = uint32_t;  // 0 is no voice

    struct Play {
        int rate = 0;  // samples per second; 0 or less keeps the sound's own rate
        int attenuation = 0;
        size_t startSample = 0;
        bool loop = false;
    };

    explicit Mixer(int outputRate) : outputRate_(outputRate) {}

    Voice play(std::shared_ptr<const SampleBuffer> sound, const Play& how);
    void stop(Voice voice);
    void setAttenuation(Voice voice, int attenuation);
    bool playing(Voice voice) const;
    size_t voiceCount() const;
    int outputRate() const { return outputRate_; }

    // Mixes the next `frames` mono samples into out (overwriting it), in -1..1.
    void mix(float* out, size_t frames);

  private:
    struct Active {
        Voice id;
        std::shared_ptr<const SampleBuffer> sound;
        double position;  // in source samples
        double step;      // source samples per output sample
        float gain;
        bool loop;
    };
    static float sampleAt(const Active& v, double position);

    int outputRate_;
    mutable std::mutex lock_;
    std::vector<Active> voices_;
    Voice nextId_ = 1;
};

}  // namespace tumbrix
