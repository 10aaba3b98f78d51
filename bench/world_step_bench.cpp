// The cost of one world step (onePlayLoop) on a level as full as the largest
// built-in ones (309 objects, 135 characters of which 92 chicks) and on one
// filled to the table limits (10000 objects, 1000 characters).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"
#include "world/catalogue.h"

namespace tumbrix {
namespace {

std::string line(int code, int x, int y) {
    return std::to_string(code) + "," + std::to_string(x) + "," + std::to_string(y) + "\r\n";
}

// Ground along the whole level with a chick above every other block and, in
// between, the other characters the levels hold: eggs, springs, air streams,
// fans, beetles, wands, a switch with metal blocks, an exit.
std::string builtInSizedLevel() {
    std::string text = "40,\"Full level\",8\r\n" + line(2, 9000, 9936);
    int objects = 1, characters = 0, chicks = 0;
    for (int i = 0; objects < 309; ++i) {
        const int x = 6500 + i * 64;
        if (x < 12500) {
            text += line(1, x, 10016);
            ++objects;
        }
        if (characters < 135 && objects < 309) {
            const int kind = i % 4;
            if (chicks < 92 && kind != 3) {
                text += line(i % 5 ? 3 : 7, x + 20, 9996);
                ++chicks;
            } else {
                const int codes[] = {5, 8, 10, 11, 20, 22, 9, 27};
                const int code = codes[(i / 4) % 8];
                text += line(code, x, code == 5 ? 9966 : code == 8 ? 9976 : 9952);
            }
            ++characters;
            ++objects;
        }
    }
    return text + "0,0,0\r\n";
}

struct World {
    explicit World(const std::string& text)
        : dir(std::filesystem::temp_directory_path() / "tumbrix-world-bench"), platform(options()) {
        std::filesystem::create_directories(dir);
        game = std::make_unique<Tumbrix>(platform, GameSetup{dir.string(), text});
        game->startUp();
        game->LoadLevel(1);
    }
    static HeadlessOptions options() {
        HeadlessOptions o;
        o.withMixer = false;
        return o;
    }
    // The world changes as it runs (chicks flee, eggs hatch); it is put back
    // now and then so every stretch measures the same scene.
    void snapshot() {
        objects = game->objects;
        characters = game->characters;
        objectCount = game->objectCount;
        characterCount = game->characterCount;
    }
    void restore() {
        game->objects = objects;
        game->characters = characters;
        game->objectCount = objectCount;
        game->characterCount = characterCount;
        game->effectCount = 0;
        game->switchOn = 0;
    }
    std::filesystem::path dir;
    HeadlessPlatform platform;
    std::unique_ptr<Tumbrix> game;
    decltype(Tumbrix::objects) objects;
    decltype(Tumbrix::characters) characters;
    int16_t objectCount = 0, characterCount = 0;
};

void run(benchmark::State& state, World& w) {
    w.snapshot();
    int n = 0;
    for (auto _ : state) {
        if (++n % 200 == 0) w.restore();
        w.game->onePlayLoop(false);
    }
    state.counters["objects"] = w.game->objectCount;
    state.counters["characters"] = w.game->characterCount;
}

void BM_WorldStepBuiltInMaxima(benchmark::State& state) {
    static World w(builtInSizedLevel());
    run(state, w);
}
BENCHMARK(BM_WorldStepBuiltInMaxima)->Unit(benchmark::kMicrosecond);

// The same scene with every near-object list from the plain scan: the index
// has to beat this to be worth having.
void BM_WorldStepBuiltInMaximaPlainScan(benchmark::State& state) {
    static World w(builtInSizedLevel());
    w.game->useProximityIndex = false;
    run(state, w);
}
BENCHMARK(BM_WorldStepBuiltInMaximaPlainScan)->Unit(benchmark::kMicrosecond);

// 1000 chicks on ground rows spread over the whole 16-bit world, the rest
// blocks; built directly, since such a level would not fit a level text.
void fillToLimits(Tumbrix& g) {
    for (int c = 0; c < kMaxCharacters; ++c) {
        const int16_t x = int16_t(1000 + (c % 100) * 280), y = int16_t(2000 + (c / 100) * 2000);
        Character& ch = g.characters[size_t(++g.characterCount)];
        ch = Character{};
        ch.numObject = g.addObject(kTrue, 11, 1, Type::kChick, x, int16_t(y - 20));
        ch.facing = 1;
    }
    for (int i = 0; g.objectCount < kMaxObjects; ++i) {
        const int16_t x = int16_t(900 + (i % 440) * 64),
                      y = int16_t(2000 + (i / 440 % 10) * 2000 + (i / 4400) * 64);
        g.addObject(kTrue, 7, 1, Type::kBlock, x, y);
    }
}

// The player kept, everything else replaced by the filled tables.
void refillToLimits(Tumbrix& g) {
    const Character player = g.characters[0];
    const LevelObject sheep = g.objects[size_t(player.numObject)];
    g.objectCount = 0;
    g.characterCount = 0;
    g.objects.fill({});
    g.characters.fill({});
    g.characters[0] = player;
    g.characters[0].numObject =
        g.addObject(sheep.active, sheep.pic, sheep.status, sheep.mytype, 1800, int16_t(4000 - 80));
    fillToLimits(g);
}

void BM_WorldStepTableLimits(benchmark::State& state) {
    static World w(builtInSizedLevel());
    static const bool filled = (refillToLimits(*w.game), true);
    benchmark::DoNotOptimize(filled);
    run(state, w);
}
BENCHMARK(BM_WorldStepTableLimits)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tumbrix
