// What fitting one frame to a larger window costs in each scale mode: the
// window's whole buffer is the target, as on screen.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scaler.h"

namespace tumbrix {
namespace {

void BM_ScaleFrame(benchmark::State& state) {
    const ScaleMode mode = ScaleMode(state.range(0));
    const int w = int(state.range(1)), h = int(state.range(2));
    std::vector<uint32_t> frame(800 * 600);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint32_t(i * 2654435761u) & 0xFFFFFFu;
    std::vector<uint32_t> window(size_t(w) * size_t(h));
    Scaler scaler;
    for (auto _ : state) {
        scaler.scale(mode, frame.data(), 800, window.data(), w, w, h);
        benchmark::ClobberMemory();
    }
    const Rect fit = fitFrame(mode, w, h);
    state.counters["pixels"] = double(fit.width()) * fit.height();
}
BENCHMARK(BM_ScaleFrame)
    ->ArgNames({"mode", "w", "h"})
    ->ArgsProduct({{int(ScaleMode::Sharp), int(ScaleMode::Integer), int(ScaleMode::Stretch)},
                   {1280},
                   {720}})
    ->ArgsProduct({{int(ScaleMode::Sharp), int(ScaleMode::Integer), int(ScaleMode::Stretch)},
                   {1920},
                   {1080}})
    ->Unit(benchmark::kMicrosecond);

// The same at 1920 x 1080 into a window image kept from the frame before,
// with `rows` of the frame's 600 rows changed each frame (spread over the
// picture, as a level at rest changes its moving parts): 0 is a still
// picture, 600 every row.
void BM_ScaleKeptFrame(benchmark::State& state) {
    const int rows = int(state.range(0));
    std::vector<uint32_t> frame(800 * 600);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint32_t(i * 2654435761u) & 0xFFFFFFu;
    std::vector<uint32_t> window(size_t(1920) * 1080);
    Scaler scaler;
    scaler.scale(ScaleMode::Sharp, frame.data(), 800, window.data(), 1920, 1920, 1080);
    uint32_t tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int k = 0; k < rows; ++k) frame[size_t(k * 600 / rows) * 800 + tick % 800] ^= 1;
        scaler.scale(ScaleMode::Sharp, frame.data(), 800, window.data(), 1920, 1920, 1080, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScaleKeptFrame)
    ->ArgName("rows")
    ->Arg(0)
    ->Arg(60)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tumbrix
