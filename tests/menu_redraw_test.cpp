// The menus repaint only what changed from one frame to the next. The same
// walk through the title screen, its settings and the level selection is
// played twice, once as the game paints it and once painted whole every
// frame, and every frame must come out the same: with no level completed,
// with the selection's creatures out (thirty completed) and with the game
// won (the reverse mode line, the win picture and its hint).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/save_file.h"
#include "screen_fixture.h"

namespace tumbrix {
namespace {

// The title rising, the cursor moving, the settings page with volumes
// changed, then PLAY, the level selection stepped down and up with still
// frames between, and back out to the title.
constexpr std::string_view kWalk = R"(1 space
5
150 down
152
160 enter
162
200 right
202
210 down
212
220 left
222
260 esc
262
300 up
302
310 enter
312
380 down
382
400 down
402
470 up
472
540 esc
542
)";

constexpr int kLastFrame = 620;

uint64_t viewHash(const Surface& temp) {
    uint64_t h = 14695981039346656037u;
    for (int y = 300; y < 900; ++y)
        for (int x = 400; x < 1200; ++x) h = (h ^ (temp.pixel(x, y) & 0xFFFFFFu)) * 1099511628211u;
    return h;
}

struct Walked {
    std::vector<uint64_t> frames;
    int inParts = 0;
};

// The walk with `completed` levels done; `whole` paints every frame whole.
Walked walk(int completed, bool whole) {
    TestGame t(screens::scripted(kWalk, kLastFrame));
    Tumbrix& g = t.started();
    for (int n = 1; n <= completed; ++n) g.save.writeRecord(n, {kCompletedMarker, 1000 + n, 1});
    Walked w;
    screens::watchFrames(t, [&](int) {
        w.frames.push_back(viewHash(g.tempSurface));
        if (g.paintedInParts) ++w.inParts;
        if (whole) g.lastView.kept = false;
    });
    screens::runsToEnd([&] {
        g.Logo();
        g.nextFrameTime = g.currentTick();
        g.menuLoop();
    });
    return w;
}

class MenuRedraw : public ::testing::TestWithParam<int> {};

TEST_P(MenuRedraw, EveryFramePaintedInPartsEqualsTheWholeRepaint) {
    const Walked inParts = walk(GetParam(), false);
    const Walked whole = walk(GetParam(), true);
    ASSERT_EQ(inParts.frames.size(), whole.frames.size());
    ASSERT_GT(inParts.frames.size(), size_t(kLastFrame - 10));
    for (size_t i = 0; i < whole.frames.size(); ++i)
        ASSERT_EQ(inParts.frames[i], whole.frames[i]) << "frame " << i + 1 << " differs";
    EXPECT_EQ(whole.inParts, 0);
    // The title and the selection at rest, and the settings page, are most
    // of the walk.
    EXPECT_GT(inParts.inParts, kLastFrame / 3) << "of " << inParts.frames.size() << " frames";
}

INSTANTIATE_TEST_SUITE_P(Completed, MenuRedraw, ::testing::Values(0, 30, 50),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Levels" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace tumbrix
