// Every level's replay, heard: the game's own mix of effects and music, made
// sample by sample as a sound device would pull it, never reaches full scale,
// peaks under -0.5 dBFS and needs the limiter for under 1% of its samples.
// Played with both volume options at their default, which is also their
// highest: any lower setting only scales the same sum down.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "app/replay.h"
#include "test_game.h"

namespace tumbrix {
namespace {

struct Heard {
    WaveOutFigures wave;
    Mixer::Figures mixer;
};

Heard playAndListen(int level, int sfxVolume, int musicVolume) {
    const std::string path = std::string(TUMBRIX_SOURCE_DIR) + "/tests/replays/level" +
                             std::to_string(level) + ".replay";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const Replay replay = parseReplay(text.str(), path);
    HeadlessOptions o;
    o.seed = replay.seed;
    o.keys = parseKeyScript(replay.keys);
    o.lastFrame = 30000;
    o.listen = true;
    TestGame t(o);
    Tumbrix& g = t.started();
    g.random.reseed(replay.seed);
    g.sfxVolume = int16_t(sfxVolume);
    g.musicVolume = int16_t(musicVolume);
    try {
        g.playOneLevel(int16_t(replay.level));
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0) << end.message;
    }
    return {t.platform.heard(), t.platform.mixer()->figures()};
}

class ReplayMix : public ::testing::TestWithParam<int> {};

TEST_P(ReplayMix, NeverClipsAndRarelyNeedsTheLimiter) {
    const double ceiling = 32768 * std::pow(10.0, -0.5 / 20);
    const Heard h = playAndListen(GetParam(), 10, 10);
    ASSERT_GT(h.wave.samples, 44100u);
    EXPECT_EQ(h.wave.fullScale, 0u);
    EXPECT_LT(h.wave.peak, ceiling);
    EXPECT_LT(double(h.mixer.limited), 0.01 * double(h.mixer.mixed))
        << h.mixer.limited << " of " << h.mixer.mixed << " samples limited";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ReplayMix, ::testing::Range(1, 51));

}  // namespace
}  // namespace tumbrix
