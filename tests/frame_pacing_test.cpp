// Frame pacing on the virtual clock.
#include <gtest/gtest.h>

#include "test_game.h"

namespace tumbrix {
namespace {

TEST(FramePacing, FramesLastTwentyMillisecondsAndLateFramesRebase) {
    TestGame t;
    Tumbrix& g = t.game;
    g.nextFrameTime = g.currentTick();
    const int32_t start = g.currentTick();
    g.waitOnce();
    EXPECT_EQ(g.currentTick() - start, 20);

    t.platform.spend(35);  // a frame that took 35 ms ...
    int32_t before = g.currentTick();
    g.waitOnce();
    EXPECT_EQ(g.currentTick(), before);  // ... ends at once,
    before = g.currentTick();
    g.waitOnce();
    EXPECT_EQ(g.currentTick() - before, 20);  // and the next one is a full frame, not 5 ms

    t.platform.spend(7);
    g.setRecalc();  // a focus change: the frame lasts 20 ms from now
    before = g.currentTick();
    g.waitOnce();
    EXPECT_EQ(g.currentTick() - before, 20);
    EXPECT_FALSE(g.recalc);
    EXPECT_EQ(t.platform.framesEnded(), 4);
}

TEST(FramePacing, HeadlessRunStopsAfterItsLastFrame) {
    HeadlessOptions o;
    o.lastFrame = 3;
    TestGame t(o);
    Tumbrix& g = t.game;
    g.waitOnce();
    g.waitOnce();
    EXPECT_THROW(g.waitOnce(), ProgramEnd);
}

}  // namespace
}  // namespace tumbrix
