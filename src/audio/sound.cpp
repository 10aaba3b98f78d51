// Sound effects and music: the 21 loaded sounds, a ring of 100 effect copies
// and one looping music copy.
#include <stdexcept>
#include <string>

#include "audio/sound_table.h"
#include "base/numbers.h"
#include "platform/decode.h"
#include "platform/resources.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {
// Effects use slots 1 to 100 of playingSounds; slot 0 belongs to the music.
constexpr int kRingSize = 100;
constexpr size_t kMusicMiddle = 3180000;  // 288.4 s into a track stored at 11025 Hz
}  // namespace

// Must run before sounds are loaded or played: the noSound flag it sets makes those methods return
// before they use the mixer.
void Tumbrix::initSound() {
    if (!platform.mixer()) noSound = kTrue;
}

void Tumbrix::loadSound(int id, std::string_view resName) {
    if (noSound) return;
    const auto bytes = findResource(kWave, resName);
    if (bytes.empty()) throw std::runtime_error("missing sound " + std::string(resName));
    std::string why;
    auto decoded = decodeWave(bytes, &why);
    if (!decoded) throw std::runtime_error("sound " + std::string(resName) + ": " + why);
    // Ids start at 1 and soundBuffers at 0, hence the id - 1. soundLimit and soundWait are indexed
    // by the id itself.
    soundBuffers[size_t(id - 1)] = std::make_shared<const SampleBuffer>(std::move(*decoded));
}

void Tumbrix::loadAllSounds() {
    for (int id = 1; id <= kSoundCount; ++id) {
        loadSound(id, soundInfo(id).resource);
        soundLimit[size_t(id)] = int16_t(soundInfo(id).limit);
    }
    playPos = 0;
}

int32_t Tumbrix::scaledVolume(int option, int volume) {
    if (option == 0) return -10000;
    // Scales the distance above -10000. Option 10 gives a factor of 1 and leaves the volume as it
    // is; option 5 gives 0.75, so volume 0 becomes -2500.
    return round32((option * 0.05 + 0.5) * (volume + 10000.0) - 10000.0);
}

void Tumbrix::playSound(int16_t id, int32_t frequency, int16_t limited, int16_t volume) {
    if (noSound) return;
    const int32_t v = scaledVolume(sfxVolume, volume);
    // Too quiet to play, as with option 0: the sound takes no slot and starts no wait.
    if (v < -9000) return;
    if (limited) {
        // With a limit of 3, a limited sound is refused until fixLimitedSoundEffects has run three
        // times since it last played.
        if (soundWait[size_t(id)] > 0) return;
        soundWait[size_t(id)] = soundLimit[size_t(id)];
    }
    playPos = int16_t(playPos + 1);
    // After slot 100 comes slot 1, so the 101st effect replaces the first.
    if (playPos > kRingSize) playPos = 1;
    Mixer* mixer = platform.mixer();
    playingSounds[size_t(playPos)].drop();
    Mixer::Play how;
    how.rate = frequency > 0 ? frequency : 0;
    how.attenuation = v;
    playingSounds[size_t(playPos)] =
        SoundCopy(mixer, mixer->play(soundBuffers[size_t(id - 1)], how));
}

void Tumbrix::playMusic(int16_t id, int16_t volume, int16_t fromMiddle) {
    if (noSound) return;
    Mixer* mixer = platform.mixer();
    playingSounds[0].drop();
    Mixer::Play how;
    // There is no cut-off for quiet music: at option 0 it still starts, so setMusicVolume can
    // raise it later.
    how.attenuation = scaledVolume(musicVolume, volume);
    how.startSample = fromMiddle ? kMusicMiddle : 0;
    how.loop = true;
    playingSounds[0] = SoundCopy(mixer, mixer->play(soundBuffers[size_t(id - 1)], how));
}

void Tumbrix::setMusicVolume() {
    if (noSound) return;
    playingSounds[0].setVolume(scaledVolume(musicVolume, 0));
}

// Each call takes one off the running waits and stops at 0.
void Tumbrix::fixLimitedSoundEffects() {
    for (int id = 1; id <= kSoundCount; ++id) {
        if (soundWait[size_t(id)] > 0) --soundWait[size_t(id)];
    }
}

}  // namespace tumbrix
