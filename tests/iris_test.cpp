// The irises around a level run: twenty frames to open, twenty to close, and
// a centred window onto the composed level that grows by 5 per cent a frame.
#include <gtest/gtest.h>

#include "test_game.h"

namespace tumbrix {
namespace {

constexpr const char* kTinyLevel =
    "1,\"Tiny\",0\r\n"
    "2,8368,8268\r\n"
    "1,8300,8400\r\n"
    "1,8364,8400\r\n"
    "0,0,0\r\n";

struct IrisGame {
    IrisGame() : t(testing::quietOptions(), std::string(kTinyLevel)), g(t.started()) {
        g.LoadLevel(1);
    }
    TestGame t;
    Tumbrix& g;
};

TEST(Iris, OpensInTwentyFramesAndClosesInTwenty) {
    IrisGame i;
    int shown = i.t.platform.presentedCount(), frames = i.t.platform.framesEnded();
    i.g.fadeInLevel();
    EXPECT_EQ(i.t.platform.presentedCount() - shown, 20);
    EXPECT_EQ(i.t.platform.framesEnded() - frames, 20);
    shown = i.t.platform.presentedCount();
    frames = i.t.platform.framesEnded();
    i.g.LoadLevel(1);
    i.g.restartLevel();
    EXPECT_EQ(i.t.platform.presentedCount() - shown, 40);
    EXPECT_EQ(i.t.platform.framesEnded() - frames, 40);
}

// The last opening frame (96 per cent) leaves a black rim of 8 by 6 pixels.
TEST(Iris, TheLastOpeningFrameStillHasABlackRim) {
    IrisGame i;
    i.g.fadeInLevel();
    const Surface& screen = i.t.platform.screen();
    EXPECT_EQ(screen.pixel(15, 300) & 0xFFFFFF, 0u);
    EXPECT_EQ(screen.pixel(400, 11) & 0xFFFFFF, 0u);
    EXPECT_EQ(screen.pixel(400, 300), i.g.tempSurface.pixel(800, 600));
    EXPECT_EQ(screen.pixel(16, 12), i.g.tempSurface.pixel(416, 312));
}

}  // namespace
}  // namespace tumbrix
