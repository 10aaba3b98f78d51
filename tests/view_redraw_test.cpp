// A level frame repainted only where it changed must equal the same frame
// painted whole: levels with every kind of thing that moves, comes and goes
// (chicks, eggs, effects, wind, switches and gates, metal that melts, signs,
// the level's name sliding in, the result panel) are played from their
// replays and each frame, as the game composed it, is compared with a whole
// repaint of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay_play.h"

namespace tumbrix {
namespace {

std::vector<uint32_t> viewPixels(const Surface& temp) {
    std::vector<uint32_t> out;
    out.reserve(800 * 600);
    for (int y = 300; y < 900; ++y)
        for (int x = 400; x < 1200; ++x) out.push_back(temp.pixel(x, y) & 0xFFFFFF);
    return out;
}

struct Compared {
    int frames = 0, inParts = 0;
    std::string firstDifference;
};

// Each frame as composed, against the same frame painted whole.
testing::FrameLook compareEachFrame(Compared& c) {
    return [&c](Tumbrix& g, HeadlessPlatform& platform) {
        if (g.currentLevel == 0 || !c.firstDifference.empty()) return;
        ++c.frames;
        if (g.paintedInParts) ++c.inParts;
        const std::vector<uint32_t> composed = viewPixels(g.tempSurface);
        g.lastView.kept = false;
        g.blt(kTrue);
        const std::vector<uint32_t> whole = viewPixels(g.tempSurface);
        for (size_t i = 0; i < whole.size(); ++i)
            if (composed[i] != whole[i]) {
                c.firstDifference = "frame " + std::to_string(platform.framesEnded() + 1) +
                                    ", screen (" + std::to_string(i % 800) + ", " +
                                    std::to_string(i / 800) + ")";
                break;
            }
    };
}

class ViewRedraw : public ::testing::TestWithParam<int> {};

TEST_P(ViewRedraw, EveryFramePaintedInPartsEqualsTheWholeRepaint) {
    Compared c;
    testing::playReplay(testing::replayOf(GetParam()), compareEachFrame(c));
    EXPECT_EQ(c.firstDifference, "") << "a frame painted in parts differs from its whole repaint";
    ASSERT_GT(c.frames, 100);
    // Most of a replay moves the view, but where the sheep stops, waits for a
    // chick or reads a sign, and on the result panel, the view stays still:
    // those frames are painted in parts.
    EXPECT_GT(c.inParts, 5) << "of " << c.frames << " frames";
    RecordProperty("frames", c.frames);
    RecordProperty("painted_in_parts", c.inParts);
}

// Meadows and a sign, the switch, gate and metal, hollows with eyes, wind and
// fans, the metal works, a cave with springs, eggs that hatch, the last level.
INSTANTIATE_TEST_SUITE_P(Levels, ViewRedraw, ::testing::Values(1, 13, 14, 22, 24, 33, 47, 50),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });

// A sheep that stands still while chicks run, eyes blink in hollows, fans
// turn and the wind blows: nearly every frame is painted in parts.
TEST_P(ViewRedraw, AStillViewIsPaintedInPartsAndStaysRight) {
    HeadlessOptions standing;
    standing.seed = 7;
    standing.lastFrame = 400;
    Compared c;
    testing::playLevel(GetParam(), standing, {}, compareEachFrame(c));
    EXPECT_EQ(c.firstDifference, "") << "a frame painted in parts differs from its whole repaint";
    EXPECT_GT(c.inParts, c.frames * 9 / 10) << "of " << c.frames << " frames";
}

}  // namespace
}  // namespace tumbrix
