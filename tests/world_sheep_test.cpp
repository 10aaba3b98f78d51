// The sheep: walking, sliding, jumping, falling, walls, air streams, the
// switch, signs, the exit, the camera and the ends of a run.
#include <gtest/gtest.h>

#include <vector>

#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

using Keys = std::vector<int>;

// The sheep's x and y after each of `frames` steps with `keys` held.
std::vector<int> track(WorldGame& w, int frames, Keys keys, bool horizontal) {
    // Each position is read after its own one-frame step and the start is left out, so callers
    // save the start first. The world stays advanced, so calls can be chained.
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
        w.step(1, keys);
        out.push_back(horizontal ? w.playerObject().xpos : w.playerObject().ypos);
    }
    return out;
}

// Turns positions into the move made in each frame: `start` takes on each position in turn, so
// from 8000 the list 8006, 8012 gives 6, 6 and not 6, 12.
std::vector<int> steps(int start, const std::vector<int>& positions) {
    std::vector<int> d;
    for (int p : positions) {
        d.push_back(p - start);
        start = p;
    }
    return d;
}

TEST(Sheep, WalksSixAFrameAndSlidesToAStop) {
    WorldGame w(fixtureText("flat.txt"));
    const int x0 = w.playerObject().xpos;
    EXPECT_EQ(steps(x0, track(w, 5, {key::kRight}, true)), (std::vector<int>{6, 6, 6, 6, 6}));
    const int x1 = w.playerObject().xpos;
    // With no key held the speed drops by one a frame, a slide of 15 in all. The two zeros show a
    // full stop, so the walk left starts from rest.
    EXPECT_EQ(steps(x1, track(w, 7, {}, true)), (std::vector<int>{5, 4, 3, 2, 1, 0, 0}));
    const int x2 = w.playerObject().xpos;
    EXPECT_EQ(steps(x2, track(w, 3, {key::kLeft}, true)), (std::vector<int>{-6, -6, -6}));
    const int x3 = w.playerObject().xpos;
    EXPECT_EQ(steps(x3, track(w, 2, {key::kLeft, key::kRight}, true)),
              (std::vector<int>{6, 6}));  // right wins
    EXPECT_EQ(w.game.scrollx, w.playerObject().xpos - 368);
}

TEST(Sheep, StandsStillOnTheGround) {
    WorldGame w(fixtureText("flat.txt"));
    const LevelObject before = w.playerObject();
    w.step(40);
    EXPECT_EQ(w.playerObject().ypos, before.ypos);
    EXPECT_EQ(w.player().speedy, 0);
}

TEST(Sheep, StandingAnimationCycles) {
    WorldGame w(fixtureText("flat.txt"));
    // Starting at 29 brings the wrap into three steps: 30, 31, then straight to 2.
    w.player().animCount = 29;
    std::vector<int> counts, pics;
    for (int i = 0; i < 3; ++i) {
        w.step();
        counts.push_back(w.player().animCount);
        pics.push_back(w.playerObject().pic);
    }
    EXPECT_EQ(counts, (std::vector<int>{30, 31, 2}));
    EXPECT_EQ(pics, (std::vector<int>{3, 3, 1}));  // 31 matches no band
}

TEST(Sheep, JumpSpeedsBySize) {
    const struct {
        int16_t small;
        int first;
    } cases[] = {{0, -16}, {1, -12}};
    for (const auto& c : cases) {
        WorldGame w(fixtureText("flat.txt"));
        if (c.small) {
            // The size flag, the picture and the corner have to change together. Going from 80 x
            // 80 to 20 x 20, 30 on x keeps the centre and 60 on y keeps the feet on the ground;
            // otherwise the small sheep would start in the air.
            w.player().small = 1;
            w.playerObject().pic = 65;
            w.playerObject().xpos += 30;
            w.playerObject().ypos += 60;  // a 20 x 20 sheep on the same ground
        }
        const int y0 = w.playerObject().ypos;
        const std::vector<int> d = steps(y0, track(w, 4, {key::kUp}, false));
        EXPECT_EQ(d, (std::vector<int>{c.first, c.first + 1, c.first + 2, c.first + 3})) << c.small;
    }
}

TEST(Sheep, RequestedJumpIsTwentyWithRoomAbove) {
    WorldGame w(fixtureText("flat.txt"));
    // The jump is asked for on the object, with no key held. The flag is cleared once served, so
    // the second frame only carries the jump on at -19.
    w.playerObject().doJump = kTrue;
    const int y0 = w.playerObject().ypos;
    EXPECT_EQ(steps(y0, track(w, 2, {}, false)), (std::vector<int>{-20, -19}));
    EXPECT_FALSE(w.playerObject().doJump);
}

TEST(Sheep, HoldingUpJumpsOnceAndAPressInTheAirIsSpent) {
    WorldGame w(fixtureText("flat.txt"));
    const int ground = w.playerObject().ypos;
    // Moves from -16 up to +16 add to zero over 33 frames, so 40 are enough to land. A second jump
    // would have the sheep off the ground at the check.
    w.step(40, {key::kUp});  // up, landed again, still held
    EXPECT_EQ(w.playerObject().ypos, ground);
    w.step(1);
    w.step(3, {key::kUp});  // a fresh press jumps
    EXPECT_LT(w.playerObject().ypos, ground);
    w.step(1);
    w.step(1, {key::kUp});  // pressed again in the air: spent
    while (w.playerObject().ypos != ground) w.step(1, {key::kUp});
    // The loop above ends only at the exact ground height; these frames would show a jump saved up
    // from the press in the air.
    w.step(5, {key::kUp});
    EXPECT_EQ(w.playerObject().ypos, ground);
}

TEST(Sheep, FallingGainsOneAFrameUpToTwenty) {
    WorldGame w(levelLines({"1,\"Fall\",0", "2,8000,9000", "1,8000,12000"}));
    std::vector<int> speeds;
    // The fall covers 1 + 2 + ... + 20, then 3 x 20, or 270 in all, far short of the block at
    // 12000, so no landing disturbs the speeds.
    for (int i = 0; i < 23; ++i) {
        w.step();
        speeds.push_back(w.player().speedy);
    }
    std::vector<int> expected;
    for (int i = 1; i <= 23; ++i) expected.push_back(std::min(i, 20));
    EXPECT_EQ(speeds, expected);
}

TEST(Sheep, CeilingStopsAJump) {
    // A block whose bottom is 40 above the sheep's head.
    WorldGame w(levelLines({"1,\"Ceiling\",0", "2,8000,9936", "1,8000,10016", "1,8000,9832"}));
    // Moves of 16 and 15 use 31 of the 40; the next, 14, would pass the block's bottom at 9832 +
    // 64 = 9896, so y stops there and the speed has turned downward by the fourth step.
    w.step(1, {key::kUp});
    w.step(3);
    EXPECT_EQ(w.playerObject().ypos, 9896);
    EXPECT_GT(w.player().speedy, 0);
}

TEST(Sheep, WallStopsTheWalk) {
    WorldGame w(fixtureText("wall.txt"));
    w.step(60, {key::kRight});
    // The sheep is 80 wide, so its right side rests against the wall at 8280, with no speed left
    // though Right is still held.
    EXPECT_EQ(w.playerObject().xpos, 8280 - 80);
    EXPECT_EQ(w.player().speedx, 0);
}

TEST(Sheep, AirStreamCarriesFourAFrame) {
    WorldGame w(fixtureText("air.txt"));
    w.step(1, {key::kRight});  // into the stream
    const int x0 = w.playerObject().xpos;
    // The slide of 5, 4, 3, 2, 1 is added to the stream's 4, giving 9 down to 5; after that the
    // stream alone carries the sheep.
    EXPECT_EQ(steps(x0, track(w, 8, {}, true)), (std::vector<int>{9, 8, 7, 6, 5, 4, 4, 4}));
}

TEST(Sheep, TouchingTheSwitchOpensTheGatesOnce) {
    WorldGame w(fixtureText("switch.txt"));
    w.step(3, {key::kRight});
    // At least 1 and not exactly 1, because the toggle cycle changes switchOn after the touch.
    EXPECT_GE(w.game.switchOn, 1);
    int open = 0;
    for (int i = 1; i <= w.game.objectCount; ++i) open += w.game.objects[size_t(i)].pic == 95;
    EXPECT_EQ(open, 2);
}

TEST(Sheep, SignIsRememberedWhileTouched) {
    WorldGame w(levelLines({"1,\"Sign\",0", "2,8000,9936", "1,8000,10016", "1,8064,10016",
                            "1,8128,10016", "99,8100,9952", "\"Hello\""}));
    w.step(1);
    EXPECT_EQ(w.game.lastSign, 0);
    // The sheep's right side starts at 8080 and the sign at 8100; five steps of 6 bring it to
    // 8110, over the sign.
    w.step(5, {key::kRight});
    EXPECT_EQ(w.game.objects[size_t(w.game.lastSign)].mytype, 99);
    // lastSign is an object number, 0 for none as objects count from 1; that object's status is
    // the index of its text.
    EXPECT_EQ(w.game.signTexts[size_t(w.game.objects[size_t(w.game.lastSign)].status)], "Hello");
}

TEST(Sheep, UpInTheOpenExitCompletesTheLevel) {
    const std::string open =
        levelLines({"0,\"Exit\",0", "2,8000,9936", "1,8000,10016", "17,8000,9952"});
    WorldGame w(open);
    w.game.playing = kTrue;
    w.step(1, {key::kUp});
    EXPECT_FALSE(w.game.playing);
    EXPECT_EQ(w.game.endReason, EndReason::kCompleted);

    // With a chick still missing the press is an ordinary jump.
    WorldGame shut(levelLines({"1,\"Exit\",0", "2,8000,9936", "1,8000,10016", "17,8000,9952"}));
    shut.game.playing = kTrue;
    shut.step(1, {key::kUp});
    EXPECT_TRUE(shut.game.playing);
    // The sheep has moved by -16 and the speed has already gained its one for the next frame.
    EXPECT_EQ(shut.player().speedy, -15);
}

TEST(Sheep, EndsOfARun) {
    const struct {
        Keys keys;
        EndReason reason;
    } cases[] = {{{key::kEsc}, EndReason::kBackToMenu},
                 {{key::kR}, EndReason::kRestart},
                 {{key::kEsc, key::kR}, EndReason::kRestart}};
    for (const auto& c : cases) {
        WorldGame w(fixtureText("flat.txt"));
        w.game.playing = kTrue;
        w.step(1, c.keys);
        EXPECT_FALSE(w.game.playing);
        EXPECT_EQ(w.game.endReason, c.reason);
    }
}

TEST(Sheep, FallingOutRestartsTheRun) {
    WorldGame w(levelLines({"1,\"Out\",0", "2,8000,9000"}));
    Tumbrix& g = w.game;
    g.playing = kTrue;
    w.playerObject().ypos = int16_t(g.maxY + 1);
    const int16_t scrolly = g.scrolly;
    w.step();
    EXPECT_EQ(g.scrolly, scrolly);  // the camera stops following
    EXPECT_TRUE(g.playing);
    w.playerObject().ypos = int16_t(g.maxY + 1001);
    // The speed left from the first step is cleared, so the height set here decides the outcome: 1
    // past maxY only holds the camera, 1001 past it ends the run.
    w.player().speedy = 0;
    w.step();
    EXPECT_FALSE(g.playing);
    EXPECT_EQ(g.endReason, EndReason::kRestart);
}

TEST(Sheep, DeadSheepRestartsOnTheFiftyFirstCall) {
    WorldGame w(fixtureText("flat.txt"));
    Tumbrix& g = w.game;
    g.playing = kTrue;
    w.playerObject().active = kFalse;
    // The run outlasts fifty steps from here and ends on the next; checking both sides fixes the
    // exact step.
    g.deathTimer = 50;
    w.step(50, {key::kRight});
    EXPECT_TRUE(g.playing);
    w.step();
    EXPECT_FALSE(g.playing);
    EXPECT_EQ(g.endReason, EndReason::kRestart);
}

TEST(Sheep, F1TogglesTheFrameRateOncePerPress) {
    WorldGame w(fixtureText("flat.txt"));
    // Thirty is even, so a toggle on each held frame would end with the display off again.
    w.step(30, {key::kF1});
    EXPECT_TRUE(w.game.showFps);
    w.step(1);
    w.step(1, {key::kF1});
    EXPECT_FALSE(w.game.showFps);
}

TEST(Sheep, NumpadKeysWhenChosen) {
    WorldGame w(fixtureText("flat.txt"));
    w.game.numpadKeys = kTrue;
    const int x0 = w.playerObject().xpos;
    w.step(2, {key::kRight});
    EXPECT_EQ(w.playerObject().xpos, x0);  // the arrows do nothing
    w.step(2, {key::kPad6});
    EXPECT_EQ(w.playerObject().xpos, x0 + 12);
}

}  // namespace
}  // namespace tumbrix::testing
