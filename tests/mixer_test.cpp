// The mixer: rates, attenuation, looping and dropping copies; the resampler's
// mirror images; the headroom and the limiter that keep any mix unclipped.
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/sound_copy.h"
#include "platform/resampler.h"

namespace tumbrix {
namespace {

const float kHeadroom = std::pow(10.0f, Mixer::kHeadroomDb / 20.0f);
const float kCeiling = std::pow(10.0f, Mixer::kCeilingDb / 20.0f);

std::shared_ptr<const SampleBuffer> constant(int16_t value, size_t length, int rate) {
    auto b = std::make_shared<SampleBuffer>();
    b->samples.assign(length, value);
    b->rate = rate;
    return b;
}

std::shared_ptr<const SampleBuffer> sine(double hertz, double amplitude, double seconds, int rate) {
    auto b = std::make_shared<SampleBuffer>();
    const size_t n = size_t(seconds * rate);
    for (size_t i = 0; i < n; ++i)
        b->samples.push_back(int16_t(
            std::lround(amplitude * 32767 * std::sin(2 * M_PI * hertz * double(i) / rate))));
    b->rate = rate;
    return b;
}

// The next `count` samples as they leave, the limiter's delay skipped.
std::vector<float> heard(Mixer& m, size_t count) {
    std::vector<float> out(m.latency() + count);
    m.mix(out.data(), out.size());
    out.erase(out.begin(), out.begin() + long(m.latency()));
    return out;
}

// Samples the mixer produces before the voice falls silent.
size_t soundingLength(Mixer& m, size_t limit) {
    const std::vector<float> out = heard(m, limit);
    size_t n = 0;
    while (n < out.size() && out[n] != 0.0f) ++n;
    return n;
}

// Fits a sine of the given frequency to `s` and returns the level of what is
// left (images, aliases, distortion) under the fitted sine, in dB.
double residualDb(const std::vector<float>& s, double hertz, int rate) {
    double cc = 0, ss = 0, cs = 0, xc = 0, xs = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double w = 2 * M_PI * hertz * double(i) / rate;
        const double c = std::cos(w), si = std::sin(w);
        cc += c * c, ss += si * si, cs += c * si, xc += s[i] * c, xs += s[i] * si;
    }
    const double det = cc * ss - cs * cs;
    const double a = (xc * ss - xs * cs) / det, b = (xs * cc - xc * cs) / det;
    double signal = 0, rest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double w = 2 * M_PI * hertz * double(i) / rate;
        const double fit = a * std::cos(w) + b * std::sin(w);
        signal += fit * fit;
        rest += (s[i] - fit) * (s[i] - fit);
    }
    return 10 * std::log10(rest / signal);
}

// A loop shorter than the kernel is always read over its seam, by the
// careful path, one tap at a time from the kernel; three copies of it end to
// end are read in the middle by the fast one. Over the same samples both
// must give the same value, at every fraction between two samples.
TEST(Mixer, FastResamplingAgreesWithTheCarefulPathAtEveryFraction) {
    std::vector<int16_t> period(31);
    uint32_t seed = 11;
    for (int16_t& v : period)
        v = int16_t(int32_t((seed = seed * 1664525u + 1013904223u) >> 16) - 32768);
    std::vector<int16_t> copies;
    for (int k = 0; k < 3; ++k) copies.insert(copies.end(), period.begin(), period.end());
    const SincKernel& kernel = SincKernel::shared();
    for (double frac : {0.0, 1.0 / 512, 0.25, 0.5, 0.999, 0.3337}) {
        for (int i : {0, 3, 17, 30}) {
            const float careful = kernel.at(period, i + frac, 1.0, true);
            const float fast = kernel.at(copies, 31 + i + frac, 1.0, true);
            EXPECT_NEAR(fast, careful, 2e-5) << i << " + " << frac;
        }
    }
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
    const std::vector<float> out = heard(m, 400);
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
    m.play(constant(16384, 200, 11025), {.attenuation = -2000});
    EXPECT_NEAR(heard(m, 100)[50], 0.05f * kHeadroom, 1e-4);
}

// A looping copy started inside a sine of whole periods goes on as one
// unbroken sine: across the seam the resampler reads from the other end.
// Starting mid-wave, it fades in over a few milliseconds instead of clicking.
TEST(Mixer, LoopingCopyGoesOnSeamlesslyAndStartsWherePlaced) {
    auto b = std::make_shared<SampleBuffer>();
    for (int i = 0; i < 100; ++i)
        b->samples.push_back(int16_t(std::lround(16000 * std::sin(2 * M_PI * i / 25.0))));
    b->rate = 11025;
    Mixer m(11025);
    const Mixer::Voice v = m.play(b, {.startSample = 40, .loop = true});
    const std::vector<float> out = heard(m, 1000);
    const double amplitude = kHeadroom * 16000 / 32768.0;
    EXPECT_LT(std::abs(out[0]), 0.05 * amplitude);
    for (size_t k : {59u, 60u, 61u, 160u, 999u})
        EXPECT_NEAR(out[k], amplitude * std::sin(2 * M_PI * double(40 + k) / 25.0), 2e-3) << k;
    EXPECT_TRUE(m.playing(v));
}

TEST(Mixer, CopiesShareSamplesPlayTogetherAndDroppingOneSilencesIt) {
    Mixer m(11025);
    auto b = constant(3000, 10000, 11025);
    SoundCopy a(&m, m.play(b, {}));
    {
        SoundCopy second(&m, m.play(b, {}));
        EXPECT_NEAR(heard(m, 40)[30], kHeadroom * 6000 / 32768.0f, 1e-4);
        EXPECT_EQ(b.use_count(), 3);
    }
    EXPECT_EQ(m.voiceCount(), 1u);
    // A dropped copy fades out within a few milliseconds instead of clicking.
    std::vector<float> out = heard(m, 100);
    EXPECT_GT(out[10], out[40]);
    EXPECT_NEAR(out[90], kHeadroom * 3000 / 32768.0f, 1e-4);
    a = SoundCopy();  // replacing the copy drops it
    EXPECT_EQ(m.voiceCount(), 0u);
    out = heard(m, 100);
    for (size_t k = 1; k < 60; ++k) EXPECT_LE(out[k], out[k - 1]) << k;
    EXPECT_EQ(out[99], 0.0f);
}

// Sounds stored at 8000, 11025 and 22050 Hz, played at their own rate or
// another, keep every image and alias at least 50 dB under the tone, up to
// nine tenths of the stored Nyquist frequency.
TEST(Mixer, ResampledTonesKeepTheirImagesFiftyDecibelsDown) {
    struct Case {
        int stored, played, output;
        double hertz;  // of the tone as stored
    } cases[] = {
        {11025, 0, 44100, 440},      {11025, 0, 44100, 1000},    {11025, 0, 44100, 3500},
        {11025, 0, 44100, 4900},     {8000, 0, 44100, 1200},     {22050, 0, 44100, 6000},
        {11025, 19000, 44100, 1500}, {11025, 8000, 48000, 2000}, {22050, 40000, 22050, 3000},
        {11025, 11025, 11025, 2500},
    };
    for (const Case& c : cases) {
        Mixer m(c.output);
        m.play(sine(c.hertz, 0.5, 1.0, c.stored), {.rate = c.played});
        const double heardHz = c.hertz * (c.played > 0 ? double(c.played) / c.stored : 1.0);
        std::vector<float> out = heard(m, size_t(c.output) / 4);
        out.erase(out.begin(), out.begin() + 200);  // past the onset
        EXPECT_LT(residualDb(out, heardHz, c.output), -50.0)
            << c.stored << " Hz at " << c.played << " into " << c.output << ", " << c.hertz;
    }
}

// A hundred copies of a full-scale tone: the limiter keeps every sample under
// the ceiling and, once the gain has settled, leaves the tone a clean sine
// (a clamp would flatten its tops), then lets the gain come back.
TEST(Mixer, LimiterKeepsAnyMixUnderTheCeilingWithoutClipping) {
    Mixer m(44100);
    auto loud = sine(441, 1.0, 0.5, 44100);
    for (int i = 0; i < 100; ++i) m.play(loud, {});
    std::vector<float> out = heard(m, 22050);
    EXPECT_LE(*std::max_element(out.begin(), out.end()), kCeiling);
    EXPECT_GE(*std::min_element(out.begin(), out.end()), -kCeiling);
    EXPECT_NEAR(*std::max_element(out.begin() + 4410, out.end()), kCeiling, 0.01);
    out.erase(out.begin(), out.begin() + 4410);
    EXPECT_LT(residualDb(out, 441, 44100), -40.0);
    EXPECT_GT(m.figures().limited, 22000u);

    heard(m, 44100);  // the tones end; a second for the gain to return
    const Mixer::Figures settled = m.figures();
    m.play(sine(441, 0.5, 0.2, 44100), {});
    out = heard(m, 4410);
    EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 0.5 * kHeadroom, 0.01);
    EXPECT_EQ(m.figures().limited, settled.limited);
}

TEST(Mixer, OneEffectAtFullVolumePassesTheLimiterUntouched) {
    Mixer m(44100);
    m.play(constant(32767, 4410, 44100), {});
    heard(m, 8820);
    EXPECT_EQ(m.figures().limited, 0u);
    EXPECT_GE(m.figures().mixed, 8820u);
}

// Played at a rate of its own, every output sample is the kernel read at
// exactly k x rate / output rate source samples: over the sound, across its
// ends and round a loop's seam, whether the rate has a few phases between two
// samples (looked up) or many (worked out as it goes), with no drift however
// long the copy plays.
TEST(Mixer, EverySampleIsReadWhereItsRateSaysOverTheWholeCopy) {
    struct Case {
        int rate;
        size_t length;
        bool loop;
    } cases[] = {{11025, 300, false}, {11000, 300, false}, {12345, 300, false}, {22050, 300, false},
                 {44100, 300, false}, {11025, 20, true},   {8000, 45, true},    {10007, 45, true}};
    const SincKernel& kernel = SincKernel::shared();
    for (const Case& c : cases) {
        auto b = std::make_shared<SampleBuffer>();
        uint32_t seed = 5;
        for (size_t i = 0; i < c.length; ++i)
            b->samples.push_back(
                int16_t(int32_t((seed = seed * 1664525u + 1013904223u) >> 17) - 16384));
        b->rate = c.rate;
        Mixer m(44100);
        m.play(b, {.loop = c.loop});
        const std::vector<float> out = heard(m, 3000);
        const size_t faded = c.loop ? 200 : 0;  // a loop fades in
        for (size_t k = faded; k < out.size(); ++k) {
            const double position = std::fmod(double(k) * c.rate / 44100, double(c.length));
            const bool over = !c.loop && double(k) * c.rate / 44100 >= double(c.length);
            const float expected =
                over ? 0.0f
                     : kHeadroom * kernel.at(b->samples, position, double(c.rate) / 44100, c.loop);
            ASSERT_NEAR(out[k], expected, 2e-6) << c.rate << (c.loop ? " looping, " : ", ") << k;
        }
    }
}

TEST(Mixer, OneShotCopiesEndOnTheirLastSampleAtAnyRate) {
    struct Case {
        int rate;
        size_t length, heard;
    } cases[] = {{11000, 1100, 4410}, {11025, 1000, 4000}, {22050, 999, 1998},
                 {12345, 1000, 3573}, {7000, 700, 4410},   {11000, 400000, 1603637}};
    for (const Case& c : cases) {
        Mixer m(44100);
        m.play(constant(1000, c.length, c.rate), {});
        EXPECT_EQ(soundingLength(m, c.heard + 100), c.heard) << c.rate << ", " << c.length;
    }
}

// A sound device asks for whatever number of samples suits it: the mix, the
// limiter's gain riding over loud moments and settling back included, is the
// same however it is cut up.
TEST(Mixer, TheMixIsTheSameWhateverTheBlocksItIsPulledIn) {
    const auto mixed = [](size_t block) {
        Mixer m(44100);
        auto music = sine(300, 0.6, 1.0, 11025);
        auto loud = sine(700, 1.0, 0.3, 22050);
        m.play(music, {.startSample = 500, .loop = true});
        std::vector<float> all(4 * 44100);
        size_t done = 0;
        const auto pull = [&](size_t until) {
            for (; done < until; done += std::min(block, until - done))
                m.mix(all.data() + done, std::min(block, until - done));
        };
        pull(20000);
        for (int i = 0; i < 4; ++i) m.play(loud, {.rate = 15000 + 2000 * i});
        pull(90000);
        const Mixer::Voice last = m.play(loud, {.rate = 12345, .attenuation = -300});
        pull(100000);
        m.stop(last);
        pull(all.size());
        return std::make_pair(all, m.figures());
    };
    const auto [whole, figures] = mixed(size_t(-1));
    EXPECT_GT(figures.limited, 1000u);
    for (size_t block : {1u, 7u, 64u, 1024u, 4096u}) {
        const auto [cut, cutFigures] = mixed(block);
        const size_t same =
            size_t(std::mismatch(cut.begin(), cut.end(), whole.begin()).first - cut.begin());
        EXPECT_EQ(same, cut.size()) << "in blocks of " << block;
        EXPECT_EQ(cutFigures.limited, figures.limited) << block;
    }
}

}  // namespace
}  // namespace tumbrix
