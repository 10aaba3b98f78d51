// Chicks: keeping their distance, fleeing, sleeping, hopping, following a
// small sheep, the switch, and the character pass that moves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_fixture.h"

namespace tumbrix::testing {
namespace {

// The sheep stands at x 8000 (centre 8040) on the flat ground; a chick on
// the same ground has its centre 30 below the sheep's.
std::string flatWithChick(int x, int code = 3, int y = 9996) {
    // The x and y are the chick's top left corner, so its centre is 10 further on each way. Code 3
    // gives a chick that is awake and 7 one that sleeps. Being the first line added, it is
    // character 1 in these tests.
    return withLines(fixtureText("flat.txt"),
                     {std::to_string(code) + "," + std::to_string(x) + "," + std::to_string(y)});
}

TEST(Chicks, PaceByDistanceFromTheSheep) {
    const struct {
        int d;  // chick centre minus sheep centre, across
        int16_t pace, mode;
    } cases[] = {{200, 0, 0}, {199, 6, 0},  {150, 6, 0},  {149, 7, 0}, {100, 7, 0},
                 {99, 12, 1}, {-199, 6, 0}, {-99, 12, 1}, {0, 12, 1}};
    for (const auto& c : cases) {
        // Taking off 10, half the chick's width, turns the wanted centre into a left edge: a
        // distance of 150 gives 8180. The cases sit on both sides of each limit, which is strict:
        // 200 stands and 199 walks at 6, 150 walks at 6 and 149 at 7, 100 at 7 and 99 runs at 12.
        WorldGame w(flatWithChick(8040 + c.d - 10));
        const int x0 = w.objectOf(1).xpos;
        w.game.moveCharacters();
        EXPECT_EQ(w.character(1).pace, c.pace) << c.d;
        EXPECT_EQ(w.character(1).mode, c.mode) << c.d;
        // It moves away (to the right at D = 0) at its pace.
        const int away = c.d >= 0 ? 1 : -1;
        EXPECT_EQ(w.objectOf(1).xpos - x0, away * c.pace) << c.d;
    }
}

TEST(Chicks, FarAboveOrBelowTheyStand) {
    WorldGame w(flatWithChick(8100, 3, 9896));  // centre 100 above the sheep's
    // The chick's centre is now at 9876 and the sheep's at 9976. Across they are just 70 apart,
    // which on level ground would startle it, so a pace of 0 can come from the height alone. One
    // pass is all that can be checked, as the chick then falls closer.
    w.objectOf(1).ypos = 9866;                  // centre exactly 100 above, for one frame
    w.game.moveCharacters();
    EXPECT_EQ(w.character(1).pace, 0);
}

TEST(Chicks, StartledChickHopsAndRunsWithItsFacingKept) {
    WorldGame w(flatWithChick(8030));  // centres level across
    // Noted before the pass: with the centres level neither side is the sheep's, and the facing
    // must stay as it was.
    const int16_t facing = w.character(1).facing;
    w.game.moveCharacters();
    EXPECT_EQ(w.character(1).speedx, 11);  // +12, less one of friction
    // The hop still has its full speed after the pass that starts it, and the next pass takes one
    // off.
    EXPECT_EQ(w.character(1).speedy, -8);
    EXPECT_EQ(w.character(1).facing, facing);
    w.game.moveCharacters();  // the hop reaches -7 in the next frame
    EXPECT_EQ(w.character(1).speedy, -7);
}

TEST(Chicks, WalkingChickHops) {
    // The centres are 170 apart, inside the walking range of 100 to 199.
    WorldGame w(flatWithChick(8200));
    w.game.moveCharacters();
    EXPECT_EQ(w.character(1).speedy, -3);
    // It moves right, away from the sheep, yet faces left.
    EXPECT_EQ(w.character(1).facing, -1);
}

TEST(Chicks, FleeingEndsAgainstAWall) {
    WorldGame w(fixtureText("chick_dead_end.txt"));
    w.playerObject().xpos = 8230;  // 40 to the chick's left: startled
    int frames = 0;
    // A pass must run before the test of the pace, since it is the pass that sets the chick
    // running. The cap of 20 ends the loop if the wall never stops it.
    do {
        w.game.moveCharacters();
    } while (++frames < 20 && w.character(1).pace != 0);
    EXPECT_EQ(w.objectOf(1).xpos, 8400 - 20);
    EXPECT_EQ(w.character(1).pace, 0);
    // The wall stops the feet but not the fright: the mode stays 1 while the sheep is near and is
    // cleared when it has gone.
    EXPECT_EQ(w.character(1).mode, 1);
    w.playerObject().xpos = 7000;  // the sheep goes away: the run is over
    w.game.moveCharacters();
    EXPECT_EQ(w.character(1).mode, 0);
    EXPECT_EQ(w.character(1).pace, 0);
}

TEST(Chicks, AnimationCycleIsFifteenFrames) {
    WorldGame w(flatWithChick(8500));
    // Fixed by hand because the pictures depend on the facing, and at this distance of 470 the
    // chick stands.
    w.character(1).facing = -1;
    std::vector<int> pics;
    for (int i = 0; i < 16; ++i) {
        w.game.moveCharacters();
        pics.push_back(w.objectOf(1).pic);
    }
    // The three pictures last 4, 5 and 6 frames, and the sixteenth pass begins the cycle again.
    const std::vector<int> expected{11, 11, 11, 11, 12, 12, 12, 12, 12, 13, 13, 13, 13, 13, 13, 11};
    EXPECT_EQ(pics, expected);
}

TEST(Chicks, SleepingChickBreathesSnoresAndNeverWalks) {
    // At 270 from the sheep it is out of reach of a startle, so nothing wakes it in 300 passes.
    WorldGame w(flatWithChick(8300, 7));
    EXPECT_EQ(w.objectOf(1).status, 2);
    std::vector<int> pics;
    int snores = 0;
    for (int i = 0; i < 300; ++i) {
        w.game.moveCharacters();
        if (i < 15) pics.push_back(w.objectOf(1).pic);
        for (int e = 1; e <= w.game.effectCount; ++e) snores += w.game.effects[size_t(e)].kind == 3;
        // Cleared each pass so that a snore is counted once. About 6 are expected in 300 passes.
        w.game.effectCount = 0;
    }
    EXPECT_EQ(pics, (std::vector<int>{28, 28, 28, 28, 29, 29, 29, 29, 29, 30, 30, 30, 30, 30, 30}));
    EXPECT_EQ(w.objectOf(1).xpos, 8300);
    EXPECT_EQ(w.character(1).speedx, 0);
    EXPECT_GT(snores, 0);
    EXPECT_LT(snores, 20);  // a chance of 1 in 50 per frame
}

TEST(Chicks, StartleWakesASleepingChick) {
    // The centres are 20 apart, within the startling distance.
    WorldGame w(flatWithChick(8050, 7));
    w.game.moveCharacters();
    EXPECT_EQ(w.objectOf(1).status, 0);
    EXPECT_EQ(w.character(1).mode, 1);
}

TEST(Chicks, FallingWakesASleepingChick) {
    // It starts 96 above the ground and 270 from the sheep, so the fall is what wakes it.
    WorldGame w(flatWithChick(8300, 7, 9900));
    w.game.moveCharacters();
    EXPECT_EQ(w.objectOf(1).status, 0);
}

TEST(Chicks, ASmallSheepIsFollowed) {
    // At this distance a normal sheep would drive it left at pace 6. A small one draws it right at
    // 4.
    WorldGame w(flatWithChick(8040 - 150 - 10));  // 150 to the sheep's left
    w.player().small = 1;
    const int x0 = w.objectOf(1).xpos;
    w.game.moveCharacters();
    EXPECT_EQ(w.character(1).pace, 4);
    EXPECT_EQ(w.character(1).mode, 0);
    EXPECT_EQ(w.objectOf(1).xpos - x0, 4);
}

TEST(Chicks, InReverseModeAFollowingChickTurnsEveryFrame) {
    WorldGame w(flatWithChick(8040 - 150 - 10));
    w.game.reverseMode = kTrue;
    w.player().small = 1;
    std::vector<int> facings;
    for (int i = 0; i < 4; ++i) {
        w.game.moveCharacters();
        facings.push_back(w.character(1).facing);
    }
    // The same value each time shows that the facing is set afresh before it is turned. Turning
    // the previous value would alternate between -1 and +1.
    EXPECT_EQ(facings, (std::vector<int>{-1, -1, -1, -1}));  // set to +1, then turned
    EXPECT_GE(w.objectOf(1).pic, 66);
    EXPECT_LE(w.objectOf(1).pic, 69);
}

TEST(Chicks, AChickTurnsTheSwitchOnOnce) {
    WorldGame w(withLines(fixtureText("switch.txt"), {"3,8100,9996"}));
    // The sheep is moved far off so that the chick alone can touch the switch.
    w.playerObject().xpos = 7000;
    w.game.moveCharacters();
    EXPECT_EQ(w.game.switchOn, 1);
    int open = 0;
    for (int i = 1; i <= w.game.objectCount; ++i) open += w.game.objects[size_t(i)].pic == 95;
    EXPECT_EQ(open, 2);
}

TEST(Chicks, LeavingTheLevelEndsAChickForGood) {
    WorldGame w(flatWithChick(8500));
    w.objectOf(1).xpos = 30001;
    w.game.moveCharacters();
    EXPECT_FALSE(w.objectOf(1).active);
    // Kept to compare with after a second pass: a chick that is no longer active must neither fall
    // nor change its picture.
    const LevelObject gone = w.objectOf(1);
    w.game.moveCharacters();
    EXPECT_EQ(w.objectOf(1).ypos, gone.ypos);
    EXPECT_EQ(w.objectOf(1).pic, gone.pic);
}

TEST(CharacterPass, SkipsInactiveAndBehaviourlessCharactersButCountsThem) {
    WorldGame w(withLines(fixtureText("flat.txt"), {"99,8300,9952", "\"A sign\"", "3,8500,9996"}));
    const Character sign = w.character(1);
    w.objectOf(2).active = kFalse;
    const LevelObject chick = w.objectOf(2);
    w.game.moveCharacters();
    // The index ends on the last character even though both were passed over, so it still matches
    // the character's own number.
    EXPECT_EQ(w.game.moverIndex, 2);
    EXPECT_EQ(w.objectOf(1).xpos, 8300);
    EXPECT_EQ(w.character(1).animCount, sign.animCount);
    EXPECT_EQ(w.objectOf(2).pic, chick.pic);
    EXPECT_EQ(w.character(2).animCount, 0);
}

TEST(CharacterPass, AChickCornered) {
    WorldGame w(fixtureText("chick_dead_end.txt"));
    w.step(10);  // far enough: it stands
    EXPECT_EQ(w.objectOf(1).xpos, 8300);
    // Holding right drives the sheep at the chick, which flees until the wall stops it and is then
    // eaten.
    w.step(60, {key::kRight});
    EXPECT_EQ(w.game.chicksEaten, 1);
    EXPECT_FALSE(w.objectOf(1).active);
}

}  // namespace
}  // namespace tumbrix::testing
