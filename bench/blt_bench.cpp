// The cost of one game-view frame on a busy level view, next to a plain copy
// of as many pixels as the frame writes (what memory bandwidth alone costs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {
namespace {

constexpr int kViewX = 8000, kViewY = 8000;

// A view packed with things: ground blocks with grass over the whole screen,
// a crowd of chicks, trees in front, and a thousand blocks out of view that
// the culling has to skip.
std::string busyLevel() {
    std::string text = "40,\"Busy view\",5\r\n";
    auto line = [&text](int code, int x, int y) {
        text += std::to_string(code) + "," + std::to_string(x) + "," + std::to_string(y) + "\r\n";
    };
    line(2, kViewX + 368, kViewY + 268);
    for (int y = kViewY - 64; y < kViewY + 640; y += 64)
        for (int x = kViewX - 64; x < kViewX + 832; x += 64) line(1, x, y);
    for (int i = 0; i < 300; ++i) line(3, kViewX + (i * 53) % 800, kViewY + (i * 97) % 600);
    for (int i = 0; i < 12; ++i) line(4, kViewX + i * 70 - 100, kViewY + (i % 3) * 180);
    for (int i = 0; i < 1200; ++i) line(6, kViewX + 2000 + (i % 50) * 64, kViewY + (i / 50) * 64);
    line(0, 0, 0);
    return text;
}

struct BusyView {
    // The crowded view above.
    BusyView() : BusyView(busyLevel(), 1) {
        game->scrollx = kViewX;
        game->scrolly = kViewY;
    }
    // A built-in level (no text) at its opening view.
    BusyView(std::optional<std::string> text, int level)
        : dir(std::filesystem::temp_directory_path() / "tumbrix-blt-bench"), platform(options()) {
        std::filesystem::create_directories(dir);
        game = std::make_unique<Tumbrix>(platform, GameSetup{dir.string(), std::move(text)});
        game->startUp();
        game->LoadLevel(int16_t(level));
        game->onePlayLoop(false);
        game->showFps = kTrue;
    }
    ~BusyView() { std::filesystem::remove_all(dir); }
    static HeadlessOptions options() {
        HeadlessOptions o;
        o.withMixer = false;
        return o;
    }
    // Pixels the frame writes: the background, the part in view of every
    // picture drawn (what sticks out is cut off), the shown frame.
    int64_t pixelsWritten() const {
        const Tumbrix& g = *game;
        int64_t n = 2 * 800 * 600;
        auto add = [&](int pic, int x, int y) {
            const Rect r = g.pictures[size_t(pic)].srcRect;
            const int sx = x - g.scrollx, sy = y - g.scrolly;
            const int w = std::min(sx + r.right, 800) - std::max(sx, 0);
            const int h = std::min(sy + r.bottom, 600) - std::max(sy, 0);
            if (w > 0 && h > 0) n += int64_t(w) * h;
        };
        for (int i = 1; i <= g.decorationCount; ++i) {
            const Decoration& d = g.decorations[size_t(i)];
            if (d.front == 0 || d.front == 1) add(d.pic, d.xpos, d.ypos);
        }
        for (int i = 1; i <= g.objectCount; ++i) {
            const LevelObject& o = g.objects[size_t(i)];
            if (o.active && o.pic != 35) add(o.pic, o.xpos, o.ypos);
        }
        return n;
    }
    std::filesystem::path dir;
    HeadlessPlatform platform;
    std::unique_ptr<Tumbrix> game;
};

// Each of these frames is painted whole, as when the view moves.
void bltWhole(Tumbrix& g) {
    g.lastView.kept = false;
    g.blt(false);
}

void BM_BltBusyView(benchmark::State& state) {
    BusyView view;
    for (auto _ : state) bltWhole(*view.game);
    state.counters["objects"] = view.game->objectCount;
    state.counters["pixels"] = double(view.pixelsWritten());
}
BENCHMARK(BM_BltBusyView)->Unit(benchmark::kMicrosecond);

// The built-in level whose opening view draws the most pixels.
int busiestBuiltInLevel() {
    int best = 1;
    int64_t most = 0;
    for (int n = 1; n <= 50; ++n) {
        const int64_t pixels = BusyView(std::nullopt, n).pixelsWritten();
        if (pixels > most) most = pixels, best = n;
    }
    return best;
}

void BM_BltBusiestBuiltInLevel(benchmark::State& state) {
    const int level = busiestBuiltInLevel();
    BusyView view(std::nullopt, level);
    for (auto _ : state) bltWhole(*view.game);
    state.counters["level"] = level;
    state.counters["objects"] = view.game->objectCount;
    state.counters["pixels"] = double(view.pixelsWritten());
}
BENCHMARK(BM_BltBusiestBuiltInLevel)->Unit(benchmark::kMicrosecond);

// The first level's opening with the view still and a chick running, as
// while the sheep stands, composed only (not shown): painted whole (0) and
// painted again only where it changed (1), as the game does.
void BM_BltStillView(benchmark::State& state) {
    BusyView view(std::nullopt, 1);
    Tumbrix& g = *view.game;
    LevelObject* chick = nullptr;
    for (int i = 1; i <= g.objectCount && !chick; ++i)
        if (g.objects[size_t(i)].mytype == Type::kChick) chick = &g.objects[size_t(i)];
    int16_t step = 0;
    for (auto _ : state) {
        if (chick) chick->xpos = int16_t(chick->xpos + ((step++ & 32) ? -2 : 2));
        if (state.range(0) == 0) g.lastView.kept = false;
        g.blt(true);
    }
}
BENCHMARK(BM_BltStillView)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: as many bytes as the busy frame writes, copied plainly between
// two buffers the size of a frame (which stay in cache as the frame's own
// surfaces do), so the blit can only come close to it, never beat it.
void BM_PlainCopySamePixels(benchmark::State& state) {
    const int64_t pixels = BusyView().pixelsWritten();
    constexpr size_t kFrame = 800 * 600;
    std::vector<uint32_t> from(kFrame, 0x336699u);
    std::vector<uint32_t> to(kFrame, 0u);
    for (auto _ : state) {
        for (int64_t left = pixels; left > 0; left -= int64_t(kFrame)) {
            std::memcpy(to.data(), from.data(), size_t(std::min<int64_t>(left, kFrame)) * 4);
            benchmark::ClobberMemory();
        }
    }
    state.counters["pixels"] = double(pixels);
}
BENCHMARK(BM_PlainCopySamePixels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tumbrix
