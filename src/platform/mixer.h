// The sound mixer: any number of voices playing at once, each a copy of a
// loaded sound with its own playback rate, attenuation, start position and
// looping. Loaded samples are shared between copies. The audio backend pulls
// mixed samples from its own thread; the game thread starts and stops voices.
//
// Voices are read through a band-limited resampler and summed in floating
// point under a fixed headroom, and the sum passes a look-ahead limiter, so
// no number of copies at any volume setting ever clips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/limiter.h"
#include "platform/resampler.h"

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

    // The sum of all voices is lowered by this much before the limiter: a
    // single effect at full volume over the music passes untouched.
    static constexpr float kHeadroomDb = -4.0f;
    // The limiter's ceiling, a little under full scale so that no output
    // format rounds a sample up to it.
    static constexpr float kCeilingDb = -1.0f;
    // A stopped copy fades out over this time instead of stopping mid-wave,
    // and a track starting mid-wave fades in.
    static constexpr float kFadeSeconds = 0.004f;

    explicit Mixer(int outputRate);

    Voice play(std::shared_ptr<const SampleBuffer> sound, const Play& how);
    void stop(Voice voice);
    void setAttenuation(Voice voice, int attenuation);
    bool playing(Voice voice) const;
    size_t voiceCount() const;
    int outputRate() const { return outputRate_; }

    // Mixes the next `frames` mono samples into out (overwriting it), in -1..1.
    void mix(float* out, size_t frames);
    // Output samples between a voice starting and its first sample leaving.
    size_t latency() const { return limiter_.latency(); }

    struct Figures {
        uint64_t mixed = 0;    // output samples made
        uint64_t limited = 0;  // of them, samples the limiter turned down
    };
    Figures figures() const;

  private:
    struct Active {
        Voice id;
        std::shared_ptr<const SampleBuffer> sound;
        ReadHead head;
        Stride stride;
        std::vector<float> taps;  // the stride's, if looked up
        float gain;
        bool loop;
        float level = 1.0f;      // of a fade in or out, 0..1
        float levelStep = 0.0f;  // per sample while fading
    };
    void addVoice(Active& v, float* bus, size_t frames);
    size_t readAtFullBandwidth(Active& v, size_t frames);
    size_t readSqueezed(Active& v, size_t frames);
    void fillWindow(const Active& v, int64_t first, size_t count);
    static bool ended(const Active& v);
    float fadeStep() const;

    int outputRate_;
    Limiter limiter_;
    mutable std::mutex lock_;
    std::vector<Active> voices_;
    std::vector<Active> fading_;  // stopped copies, fading out
    // Scratch for the sound thread: a voice's source samples under the
    // kernel, and what it reads from them.
    std::vector<float> window_, read_;
    Voice nextId_ = 1;
};

}  // namespace tumbrix
