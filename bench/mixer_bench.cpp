// The cost of mixing: one second of output at 44100 Hz with the music
// playing and a handful of effects on top (a busy moment of play), and with
// the music alone. The effects play at rates of few phases against the
// output's, or, a pitch picked at random, of many.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/mixer.h"

namespace tumbrix {
namespace {

std::shared_ptr<const SampleBuffer> tone(double hertz, double seconds, int rate) {
    auto b = std::make_shared<SampleBuffer>();
    for (int i = 0; i < int(seconds * rate); ++i)
        b->samples.push_back(int16_t(8000 * std::sin(2 * M_PI * hertz * i / rate)));
    b->rate = rate;
    return b;
}

void mixOneSecond(benchmark::State& state) {
    const int effects = int(state.range(0));
    const int oddness = int(state.range(1));
    Mixer m(44100);
    m.play(tone(220, 10, 11025), {.loop = true});
    auto effect = tone(880, 0.5, 11025);
    std::vector<float> out(1024);
    for (auto _ : state) {
        for (int i = 0; i < effects; ++i) m.play(effect, {.rate = 9000 + 1000 * i + oddness});
        for (size_t done = 0; done < 44100; done += out.size()) m.mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 44100);
}

// The same as the game hears it: between two pulls of 1024 samples the game
// draws a frame or two and the sound thread sleeps, so the mixer starts each
// pull with its tables and buffers gone from the caches.
void mixOneSecondFromColdCaches(benchmark::State& state) {
    Mixer m(44100);
    m.play(tone(220, 10, 11025), {.loop = true});
    auto effect = tone(880, 0.5, 11025);
    std::vector<float> out(1024);
    std::vector<char> elsewhere(16 << 20);
    for (auto _ : state) {
        m.play(effect, {.rate = 10001});
        for (size_t done = 0; done < 44100; done += out.size()) {
            state.PauseTiming();
            for (size_t i = 0; i < elsewhere.size(); i += 64) ++elsewhere[i];
            state.ResumeTiming();
            m.mix(out.data(), out.size());
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(elsewhere.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 44100);
}
BENCHMARK(mixOneSecondFromColdCaches)->Unit(benchmark::kMillisecond);

BENCHMARK(mixOneSecond)
    ->Args({0, 0})
    ->Args({8, 0})
    ->Args({8, 1})
    ->ArgNames({"effects", "odd"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tumbrix
