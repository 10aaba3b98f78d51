// The cost of the level selection's text: nine level names, each drawn in
// black and then in its colour two pixels up and left, over a backdrop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ttf_text.h"

namespace tumbrix {
namespace {

void BM_DrawLevelNames(benchmark::State& state) {
    TtfText text;
    Surface target(800, 600);
    target.colorFill(target.rect(), pixelRgb(90, 150, 220));
    const std::vector<std::string> names = {"Boing Boing Tower",
                                            "Tutorial F: Springs",
                                            "Up the Eggs",
                                            "Tutorial E: Eggs",
                                            "Green Steps",
                                            "Tutorial D: Sleepyheads",
                                            "Tutorial C: Learning chicks",
                                            "Tutorial B: Faster than you",
                                            "Tutorial A: The journey begins"};
    for (auto _ : state) {
        int y = 0;
        for (const std::string& name : names) {
            text.draw(target, 150, y + 2, name, 26, pixelRgb(0, 0, 0));
            text.draw(target, 148, y, name, 26, pixelRgb(80, 80, 80));
            y += 50;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawLevelNames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tumbrix
