// The built sounds, loaded the way the game loads them: every id finds its
// resource in the stored format, rate and length; sound 6 is MPEG coded and
// decodes to its full length; levels sit where the mix needs them; and the
// music tracks loop without a click or a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/sound_table.h"
#include "platform/decode.h"
#include "platform/resources.h"

namespace tumbrix {
namespace {

// The fields of a WAVE file that the loader does not hand back.
struct WaveHeader {
    uint16_t tag = 0, channels = 0, bits = 0, extensionSize = 0, mpegId = 0;
    uint32_t rate = 0, fmtSize = 0;
    std::optional<uint32_t> factSamples;
    size_t dataBytes = 0;
};

uint32_t le(std::span<const uint8_t> b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

WaveHeader readHeader(std::span<const uint8_t> b) {
    WaveHeader h;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = le(b, at + 4, 4);
        const size_t body = at + 8;
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            h.fmtSize = size;
            h.tag = uint16_t(le(b, body, 2));
            h.channels = uint16_t(le(b, body + 2, 2));
            h.rate = le(b, body + 4, 4);
            h.bits = uint16_t(le(b, body + 14, 2));
            if (size >= 20) h.extensionSize = uint16_t(le(b, body + 16, 2));
            if (size >= 20) h.mpegId = uint16_t(le(b, body + 18, 2));
        } else if (std::memcmp(&b[at], "fact", 4) == 0) {
            h.factSamples = le(b, body, 4);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            h.dataBytes = size;
        }
        at = body + size + (size & 1);
    }
    return h;
}

bool isMusic(int id) {
    return soundInfo(id).kind == SoundKind::Music;
}

// Playing time of each music track in seconds.
double musicSeconds(int id) {
    return id == 20 ? 174 : id == 5 ? 235 : 562;
}

SampleBuffer load(int id) {
    const auto bytes = findResource(kWave, soundInfo(id).resource);
    std::string error;
    auto sound = decodeWave(bytes, &error);
    EXPECT_TRUE(sound) << soundInfo(id).resource << ": " << error;
    return sound ? *sound : SampleBuffer{};
}

double dbfs(double level) {
    return 20 * std::log10(std::max(level, 1e-9) / 32768.0);
}

double peakDb(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return dbfs(peak);
}

double rmsDb(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return dbfs(std::sqrt(sum / double(std::max<size_t>(1, to - from))));
}

TEST(Sounds, EveryIdLoadsInItsStoredFormatRateAndLength) {
    std::set<std::string> names;
    for (int id = 1; id <= kSoundCount; ++id) {
        const SoundInfo info = soundInfo(id);
        SCOPED_TRACE(std::string(info.resource));
        names.insert(std::string(info.resource));
        const auto bytes = findResource(kWave, info.resource);
        ASSERT_FALSE(bytes.empty());
        const WaveHeader h = readHeader(bytes);
        EXPECT_EQ(h.channels, 1);
        EXPECT_EQ(int(h.rate), info.storedRate);
        if (info.kind == SoundKind::MpegCoded) {
            EXPECT_EQ(h.tag, 0x55);
        } else {
            EXPECT_EQ(h.tag, 1);
            EXPECT_EQ(h.bits, 8);
        }
        const SampleBuffer sound = load(id);
        EXPECT_EQ(sound.rate, info.storedRate);
        const double seconds = double(sound.samples.size()) / info.storedRate;
        if (isMusic(id)) {
            EXPECT_NEAR(seconds, musicSeconds(id), 1.0);
        } else {
            EXPECT_GT(seconds, 0.02);
            EXPECT_LT(seconds, 2.5);
        }
    }
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(findResource(kWave, soundInfo(1).resource).data(),
              findResource(kWave, soundInfo(7).resource).data());
}

// The embedded sounds are the ones this build rendered, not stand-ins.
TEST(Sounds, EmbeddedBytesAreTheRenderedFiles) {
    for (int id = 1; id <= kSoundCount; ++id) {
        const std::string name(soundInfo(id).resource);
        std::ifstream in(std::string(TUMBRIX_CONTENT_DIR) + "/sounds/" + name + ".wav",
                         std::ios::binary);
        ASSERT_TRUE(in) << name;
        const std::vector<uint8_t> file(std::istreambuf_iterator<char>(in), {});
        const auto bytes = findResource(kWave, name);
        EXPECT_TRUE(std::equal(file.begin(), file.end(), bytes.begin(), bytes.end())) << name;
    }
}

TEST(Sounds, BurpIsMpegLayer3InWaveAndDecodesToItsFullLength) {
    const auto bytes = findResource(kWave, soundInfo(6).resource);
    const WaveHeader h = readHeader(bytes);
    EXPECT_EQ(h.tag, 0x55);
    EXPECT_EQ(h.fmtSize, 30u);
    EXPECT_EQ(h.extensionSize, 12);
    EXPECT_EQ(h.mpegId, 1);  // MPEGLAYER3_ID_MPEG
    ASSERT_TRUE(h.factSamples);
    ASSERT_GT(h.dataBytes, 0u);
    const SampleBuffer sound = load(6);
    EXPECT_EQ(sound.samples.size(), *h.factSamples);
    EXPECT_NEAR(double(sound.samples.size()) / sound.rate, 0.62, 0.01);
    // Decoded, it is still a full effect and not clipped.
    EXPECT_GT(peakDb(sound.samples), -6.0);
    EXPECT_LT(peakDb(sound.samples), 0.0);
}

// Loudness as the build sets it: the RMS level of the loudest 100 ms (of
// all of it when shorter), above 80 Hz (a second-order high-pass).
double loudnessDb(const std::vector<int16_t>& s, int rate) {
    const double w = 2 * M_PI * 80 / rate, alpha = std::sin(w) / std::sqrt(2.0);
    const double a0 = 1 + alpha, b0 = (1 + std::cos(w)) / 2 / a0, b1 = -2 * b0;
    const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    std::vector<double> energy;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int16_t v : s) {
        const double x = v, y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        energy.push_back(y * y);
    }
    const size_t window = std::min(energy.size(), size_t(rate / 10));
    double sum = 0, best = 0;
    for (size_t i = 0; i < energy.size(); ++i) {
        sum += energy[i] - (i >= window ? energy[i - window] : 0.0);
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return dbfs(std::sqrt(best / double(window)));
}

// Every effect is as loud as the others to within 2 dB, the bleat and the
// chirp heard all through play are not the quietest, and none peaks over
// -1 dBFS. The music sits 6 to 10 dB under the effects, and even its quiet
// passages stay well over the noise of 8-bit samples.
TEST(Sounds, EffectsMatchInLoudnessAndTheMusicSitsUnderThem) {
    std::vector<double> effects;
    double sheep = 0, chirp = 0;
    for (int id = 1; id <= kSoundCount; ++id) {
        if (isMusic(id)) continue;
        SCOPED_TRACE(std::string(soundInfo(id).resource));
        const SampleBuffer sound = load(id);
        effects.push_back(loudnessDb(sound.samples, sound.rate));
        if (id == 4) sheep = effects.back();
        if (id == 2) chirp = effects.back();
        EXPECT_LT(peakDb(sound.samples), -1.0);
        // Effects start and end at rest, so neither clicks.
        EXPECT_LT(std::abs(sound.samples.front()), 512);
        EXPECT_LT(std::abs(sound.samples.back()), 512);
    }
    std::sort(effects.begin(), effects.end());
    EXPECT_LE(effects.back() - effects.front(), 2.0);
    EXPECT_GT(sheep, effects.front());
    EXPECT_GT(chirp, effects.front());
    const double median = effects[effects.size() / 2];
    for (int id : {20, 5, 9}) {
        SCOPED_TRACE(std::string(soundInfo(id).resource));
        const std::vector<int16_t> s = load(id).samples;
        const double under = median - rmsDb(s);
        EXPECT_GE(under, 6.0);
        EXPECT_LE(under, 10.0);
        EXPECT_LT(peakDb(s), -1.0);
        double quietest = 0;
        for (size_t at = 0; at + 11025 <= s.size(); at += 11025 / 2)
            quietest = std::min(quietest, rmsDb(s, at, at + 11025));
        EXPECT_GT(quietest, -36.0) << "the quietest second";
    }
}

// Each track runs straight on from its last sample into its first: the step
// there is an ordinary one (no larger than all but the largest thousandth of
// the track's steps), and neither end fades to silence.
TEST(Sounds, MusicLoopsJoinWithoutClickOrGap) {
    for (int id : {20, 5, 9}) {
        SCOPED_TRACE(std::string(soundInfo(id).resource));
        const std::vector<int16_t> s = load(id).samples;
        ASSERT_GT(s.size(), 11025u);
        std::vector<int> steps;
        steps.reserve(s.size());
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        const int join = std::abs(s.front() - s.back());
        std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000),
                         steps.end());
        EXPECT_LE(join, steps[steps.size() * 999 / 1000]);
        EXPECT_LE(join, *std::max_element(steps.begin(), steps.end()));
        const size_t edge = 11025 / 20;
        EXPECT_GT(rmsDb(s, 0, edge), -45.0);
        EXPECT_GT(rmsDb(s, s.size() - edge), -45.0);
    }
}

// A level run starts its music half the time at byte 3180000 (288.4 s).
TEST(Sounds, LevelMusicIsLongEnoughToStartFromTheMiddle) {
    const std::vector<int16_t> s = load(9).samples;
    ASSERT_GT(s.size(), 3180000u + 11025u);
    EXPECT_GT(rmsDb(s, 3180000, 3180000 + 11025), -40.0);
}

}  // namespace
}  // namespace tumbrix
