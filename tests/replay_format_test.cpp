// The replay header: what a replay recorded in play says about its run, read
// back as written, and faulty lines refused by number.
#include <gtest/gtest.h>

#include "app/replay.h"

namespace tumbrix {
namespace {

TEST(ReplayFormat, ARecordedRunReadsBackAsWritten) {
    RecordedRun run;
    run.level = 12;
    run.state = 0x00f0e1d2c3b4a596ULL;
    run.musicStarts = false;
    run.numpadKeys = true;
    run.reverseMode = true;
    run.upHeld = true;
    // One entry per frame of play, the first being frame 21, so these run to frame 25. Repeats
    // must collapse when written: the two {205} entries become one step at 21, the added 200 a
    // step at 23, and the two empty entries one release at 24.
    run.frames = {{205}, {205}, {205, 200}, {}, {}};
    // Lag is the level time less 20 ms for each frame since 21: frame 22 has 21 - 20 = 1, frame 23
    // has 40 - 40 = 0, frame 24 has 64 - 60 = 4. Frame 25 has 84 - 80 = 4 again, so it adds no
    // clock entry.
    run.levelTimes = {0, 21, 40, 64, 84};  // frame 22 read late, frame 24 four ms on
    const Replay r = parseReplay(replayText(run), "x.replay");
    EXPECT_EQ(r.level, 12);
    EXPECT_EQ(r.state, run.state);
    EXPECT_FALSE(r.musicStarts);
    EXPECT_EQ(r.numpadKeys, true);
    EXPECT_EQ(r.reverseMode, true);
    EXPECT_TRUE(r.upHeld);
    // Asserted rather than expected, since the lines below index the entries.
    ASSERT_EQ(r.clock.size(), 3u);
    EXPECT_EQ((std::pair{r.clock[0].frame, r.clock[0].lag}), (std::pair{22, 1}));
    EXPECT_EQ((std::pair{r.clock[1].frame, r.clock[1].lag}), (std::pair{23, 0}));
    EXPECT_EQ((std::pair{r.clock[2].frame, r.clock[2].lag}), (std::pair{24, 4}));
    const KeyScript keys = parseKeyScript(r.keys);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].frame, 21);
    EXPECT_EQ(keys[1].frame, 23);
    EXPECT_EQ(keys[1].keys, (std::vector<int>{205, 200}));
    EXPECT_EQ(keys[2].frame, 24);
    EXPECT_TRUE(keys[2].keys.empty());
}

// Header lines a replay leaves out must read as a run whose music starts with it and whose clock
// never lags.
TEST(ReplayFormat, OlderReplaysKeepTheirMeaning) {
    const Replay r = parseReplay("#! level 3\n#! seed 9\n21 right\n", "old.replay");
    EXPECT_EQ(r.seed, 9u);
    EXPECT_FALSE(r.state);
    EXPECT_TRUE(r.musicStarts);
    EXPECT_FALSE(r.numpadKeys);
    EXPECT_FALSE(r.reverseMode);
    EXPECT_FALSE(r.upHeld);
    EXPECT_TRUE(r.clock.empty());
}

TEST(ReplayFormat, FaultyHeaderLinesAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"#! level 1\n#! state 12345678901234567\n",
         "replay line 2: state wants up to 16 hexadecimal digits"},
        {"#! level 1\n#! state\n", "replay line 2: state wants up to 16 hexadecimal digits"},
        {"#! level 1\n#! state -1\n", "replay line 2: state wants up to 16 hexadecimal digits"},
        {"#! level 1\n#! music loud\n",
         "replay line 2: music wants 'starts' or 'playing', not 'loud'"},
        {"#! level 1\n#! keys wasd\n",
         "replay line 2: keys wants 'numpad' or 'arrows', not 'wasd'"},
        {"#! level 1\n#! reverse\n", "replay line 2: reverse wants 'on' or 'off', not ''"},
        {"#! level 1\n#! clock 30\n", "replay line 2: clock wants FRAME LAG"},
        {"#! level 1\n#! clock 30 2 1\n", "replay line 2: clock wants FRAME LAG"},
        {"#! level 1\n#! clock 30 2\n#! clock 29 0\n",
         "replay line 3: clock frames must not go backwards"},
    };
    for (const auto& [text, message] : cases) {
        try {
            parseReplay(text, "bad.replay");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
}  // namespace tumbrix
