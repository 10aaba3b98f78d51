// The mixer: rates, attenuation, looping and dropping copies.
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/sound_copy.h"

namespace tumbrix {
namespace {

std::shared_ptr<const SampleBuffer> constant(int16_t value, size_t length, int rate) {
    auto b = std::make_shared<SampleBuffer>();
    b->samples.assign(length, value);
    b->rate = rate;
    return b;
}

// Samples the mixer produces before the voice falls silent.
size_t soundingLength(Mixer& m, size_t limit) {
    std::vector<float> out(limit);
    m.mix(out.data(), out.size());
    size_t n = 0;
    while (n < out.size() && out[n] != 0.0f) ++n;
    return n;
}

TEST(Mixer, RateChangesDuration) {
    struct Case {
        int rate;
        size_t expected;
    } cases[] = {{0, 1000}, {11025, 1000}, {22050, 500}, {5512, 2000}};
    for (const Case& c : cases) {
        Mixer m(11025);
        m.play(constant(8000, 1000, 11025), {.rate = c.rate});
        EXPECT_NEAR(double(soundingLength(m, 5000)), double(c.expected), 2.0) << c.rate;
        EXPECT_EQ(m.voiceCount(), 0u) << "a finished one-shot copy is let go";
    }
}

TEST(Mixer, RateChangesPitch) {
    // A square wave of period 20 samples, played at twice its rate, has period 10.
    auto b = std::make_shared<SampleBuffer>();
    for (int i = 0; i < 2000; ++i) b->samples.push_back(int16_t((i / 10) % 2 ? 10000 : -10000));
    b->rate = 8000;
    Mixer m(8000);
    m.play(b, {.rate = 16000});
    std::vector<float> out(400);
    m.mix(out.data(), out.size());
    int crossings = 0;
    for (size_t i = 1; i < out.size(); ++i) crossings += (out[i - 1] < 0) != (out[i] < 0);
    EXPECT_NEAR(crossings, 80, 3);  // 400 samples / period 10 x 2 crossings
}

TEST(Mixer, AttenuationIsHundredthsOfADecibel) {
    EXPECT_FLOAT_EQ(gainOfAttenuation(0), 1.0f);
    EXPECT_NEAR(gainOfAttenuation(-2000), 0.1f, 1e-6);
    EXPECT_NEAR(gainOfAttenuation(-600), std::pow(10.0f, -0.3f), 1e-6);
    EXPECT_EQ(gainOfAttenuation(-10000), 0.0f);

    Mixer m(11025);
    m.play(constant(16384, 100, 11025), {.attenuation = -2000});
    float out[10];
    m.mix(out, 10);
    EXPECT_NEAR(out[5], 0.05f, 1e-4);
}

TEST(Mixer, LoopingCopyGoesOnAndStartsWherePlaced) {
    auto b = std::make_shared<SampleBuffer>();
    for (int i = 0; i < 100; ++i) b->samples.push_back(int16_t(i * 100));
    b->rate = 11025;
    Mixer m(11025);
    const Mixer::Voice v = m.play(b, {.startSample = 40, .loop = true});
    std::vector<float> out(1000);
    m.mix(out.data(), out.size());
    EXPECT_NEAR(out[0], 4000 / 32768.0f, 1e-5);
    EXPECT_NEAR(out[60], 0.0f, 1e-5);  // wrapped round to the first sample
    EXPECT_TRUE(m.playing(v));
}

TEST(Mixer, CopiesShareSamplesPlayTogetherAndDroppingOneSilencesIt) {
    Mixer m(11025);
    auto b = constant(3000, 10000, 11025);
    SoundCopy a(&m, m.play(b, {}));
    {
        SoundCopy second(&m, m.play(b, {}));
        float out[4];
        m.mix(out, 4);
        EXPECT_NEAR(out[1], 6000 / 32768.0f, 1e-5);
        EXPECT_EQ(b.use_count(), 3);
    }
    float out[4];
    m.mix(out, 4);
    EXPECT_NEAR(out[1], 3000 / 32768.0f, 1e-5);
    a = SoundCopy();  // replacing the copy drops it
    m.mix(out, 4);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(m.voiceCount(), 0u);
}

}  // namespace
}  // namespace tumbrix
