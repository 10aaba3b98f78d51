// One playing copy of a loaded sound. Dropping it (or replacing it with
// another copy) silences it, as the ring of effect copies relies on.
#pragma once

#include <utility>

#include "platform/mixer.h"

namespace tumbrix {

class SoundCopy {
  public:
    SoundCopy() = default;
    SoundCopy(Mixer* mixer, Mixer::Voice voice) : mixer_(mixer), voice_(voice) {}
    SoundCopy(SoundCopy&& other) noexcept { *this = std::move(other); }
    SoundCopy& operator=(SoundCopy&& other) noexcept {
        if (this != &other) {
            drop();
            mixer_ = std::exchange(other.mixer_, nullptr);
            voice_ = std::exchange(other.voice_, 0);
        }
        return *this;
    }
    SoundCopy(const SoundCopy&) = delete;
    SoundCopy& operator=(const SoundCopy&) = delete;
    ~SoundCopy() { drop(); }

    void setVolume(int attenuation) {
        if (mixer_ && voice_) mixer_->setAttenuation(voice_, attenuation);
    }
    bool playing() const { return mixer_ && voice_ && mixer_->playing(voice_); }
    void drop() {
        if (mixer_ && voice_) mixer_->stop(voice_);
        mixer_ = nullptr;
        voice_ = 0;
    }

  private:
    Mixer* mixer_ = nullptr;
    Mixer::Voice voice_ = 0;
};

}  // namespace tumbrix
