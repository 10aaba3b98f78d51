// The whole menu loop, driven by the same key script as the shell test: from
// the logo to level 1 and back out through EXIT.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "screen_fixture.h"

namespace tumbrix {
namespace {

std::string walkScript() {
    std::ifstream in(TUMBRIX_SOURCE_DIR "/tests/fixtures/menus/logo-to-level-and-back.keys");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MenuWalk, FromTheLogoToALevelAndBackOut) {
    TestGame t(screens::scripted(walkScript(), 2000));
    std::vector<int> playingFrames;
    screens::watchFrames(t, [&](int frame) {
        if (t.game.playing) playingFrames.push_back(frame);
    });
    int exitCode = -1;
    try {
        t.game.Init();
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_LT(t.platform.framesEnded(), 2000) << "the walk did not end through EXIT";
    ASSERT_FALSE(playingFrames.empty());
    EXPECT_LE(playingFrames.front(), 150);
    EXPECT_EQ(playingFrames.back(), 199);            // Esc in frame 200 ends the run
    EXPECT_EQ(t.game.save.readRecord(1).marker, 0);  // leaving a level stores nothing
    // Every screen drew every frame: a renderer fault would hide as a drop.
    EXPECT_EQ(t.game.droppedFrames, 0) << t.game.firstDropCause;
}

}  // namespace
}  // namespace tumbrix
