// The figures of the characters other than the sheep, case by case: falls
// and bounces of every body, pushes by a small sheep, a wand's glide with
// its rounding, arrival, leash and way home, the hatchlings' first frame,
// chicks at the edges of their distances, air streams, the way out of the
// level, and the pictures of beetles and saucers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "npc_world.h"

namespace tumbrix::testing {
namespace {

// The flat ground: sheep at (8000, 9936), centre (8040, 9976); the ground's
// top at y 10016.
std::string flatWith(std::initializer_list<std::string> lines) {
    return withLines(fixtureText("flat.txt"), lines);
}

std::string line(int code, int x, int y) {
    return std::to_string(code) + "," + std::to_string(x) + "," + std::to_string(y);
}

struct Body {
    int code, height;
    const char* name;
};
constexpr Body kBodies[] = {{3, 20, "chick"}, {5, 50, "egg"}, {8, 40, "spring"}};

TEST(BodyFigures, FallingGainsOneAFrameUpToTwenty) {
    for (const Body& b : kBodies) {
        NpcWorld w(flatWith({line(b.code, 8600, 9000)}));  // far above and aside
        int y = 9000;
        for (int frame = 1; frame <= 25; ++frame) {
            w.pass();
            y += std::min(frame - 1, 20);
            ASSERT_EQ(w.character(1).speedy, std::min(frame, 20)) << b.name << " frame " << frame;
            ASSERT_EQ(w.objectOf(1).ypos, y) << b.name << " frame " << frame;
        }
    }
}

// Landing at speed v: eggs and springs bounce back at 3/4 v, rounded half to
// even, and lose 1 in the same frame; a chick just lands.
TEST(BodyFigures, LandingBouncesEggsAndSpringsButNotChicks) {
    const struct {
        int16_t v, bounced;
    } cases[] = {{1, 0}, {2, -1}, {3, -1}, {6, -3}, {8, -5}, {10, -7}, {14, -9}, {20, -14}};
    for (const Body& b : kBodies) {
        for (const auto& c : cases) {
            NpcWorld w(flatWith({line(b.code, 8600, 10016 - b.height - 1)}));
            w.character(1).speedy = c.v;
            w.pass();
            const int16_t expected = b.code == 3 ? 0 : c.bounced;
            EXPECT_EQ(w.character(1).speedy, expected) << b.name << " at " << c.v;
            EXPECT_EQ(w.objectOf(1).ypos, 10016 - b.height) << b.name << " at " << c.v;
        }
    }
}

TEST(BodyFigures, APushMovesItsFullSpeedThenFrictionTakesOne) {
    const struct {
        int16_t hitSide;
        bool small;
        int first, second;
    } cases[] = {{1, false, 2, 1}, {2, false, -2, -1}, {1, true, 1, 0}, {2, true, -1, 0}};
    for (const Body& b : {kBodies[1], kBodies[2]}) {
        for (const auto& c : cases) {
            NpcWorld w(flatWith({line(b.code, 8600, 10016 - b.height)}));
            w.putSheep(8000, c.small ? 9996 : 9936, c.small);
            w.objectOf(1).hitSide = c.hitSide;
            const std::string row = std::string(b.name) + " side " + std::to_string(c.hitSide) +
                                    (c.small ? " small" : "");
            w.pass();
            EXPECT_EQ(w.objectOf(1).xpos - 8600, c.first) << row;
            EXPECT_EQ(w.objectOf(1).hitSide, 0) << row;
            w.pass();
            EXPECT_EQ(w.objectOf(1).xpos - 8600, c.first + c.second) << row;
            EXPECT_EQ(w.character(1).speedx, 0) << row;
        }
    }
}

TEST(BodyFigures, AirStreamsCarryBodiesFourAFrame) {
    for (const Body& b : kBodies) {
        for (int code : {9, 10}) {
            NpcWorld w(flatWith({line(code, 8600, 9952), line(b.code, 8610, 10016 - b.height)}));
            w.pass();
            EXPECT_EQ(w.objectOf(2).xpos - 8610, code == 10 ? 4 : -4) << b.name << " in " << code;
            EXPECT_EQ(w.character(2).speedx, 0) << b.name << " in " << code;
        }
    }
}

TEST(BodyFigures, AnAirStreamPushesAnEggAgainstAWallAndNoFurther) {
    NpcWorld w(flatWith({"10,8600,9952", "6,8664,9952", "5,8600,9966"}));
    w.pass(10);
    EXPECT_EQ(w.objectOf(2).xpos, 8664 - 50);
}

TEST(BodyFigures, AChickRunningIntoAnEggStopsAndLeavesItBe) {
    NpcWorld w(flatWith({"5,8200,9966", "3,8100,9996"}));  // the chick is startled
    w.pass(10);
    EXPECT_EQ(w.objectOf(2).xpos, 8200 - 20);
    EXPECT_EQ(w.character(2).pace, 0);
    EXPECT_EQ(w.objectOf(1).xpos, 8200);
    EXPECT_EQ(w.objectOf(1).hitSide, 0);
}

TEST(BodyFigures, StackedSpringsRelaunchTheUpperOneEachTimeItComesDown) {
    NpcWorld w(flatWith({"8,8600,9976", "8,8600,9936"}));
    int launches = 0;
    for (int frame = 0; frame < 300; ++frame) {
        w.pass();
        launches += w.character(2).speedy == -19;
        ASSERT_LE(w.objectOf(2).ypos, 9936) << "frame " << frame;
    }
    EXPECT_GE(launches, 3);
    EXPECT_EQ(w.objectOf(1).ypos, 9976);  // the lower one stays put
}

TEST(BodyFigures, OnlyChicksLeaveTheLevelSideways) {
    const struct {
        int code, x, y;
        bool active;
    } cases[] = {{3, 30001, 9000, false}, {3, 8600, 30001, false}, {3, 30000, 30000, true},
                 {5, 30001, 9000, true},  {5, 8600, 30001, false}, {8, 30001, 9000, true},
                 {8, 8600, 30001, false}};
    for (const auto& c : cases) {
        NpcWorld w(flatWith({line(c.code, 8600, 9000)}));
        w.objectOf(1).xpos = int16_t(c.x);
        w.objectOf(1).ypos = int16_t(c.y);
        w.pass();
        EXPECT_EQ(bool(w.objectOf(1).active), c.active) << line(c.code, c.x, c.y);
    }
}

// ---- Hatching ------------------------------------------------------------

// They move in the order they were added: the third, rising under the
// fourth that has not moved yet, bumps its head on it.
TEST(HatchFigures, FourChicksAtTheCornersMoveAtOnceAfterEveryoneElse) {
    NpcWorld w(flatWith({"5,8600,9966", "3,8900,9996"}));
    Tumbrix& g = w.game;
    w.objectOf(1).hitSide = 3;
    const int objects = g.objectCount;
    w.pass();
    ASSERT_EQ(g.characterCount, 6);
    EXPECT_EQ(g.moverIndex, 6);  // the last hatchling moved in this pass
    const int dx[] = {5, 5, 25, 25}, dy[] = {5, 30, 30, 5};
    for (int k = 0; k < 4; ++k) {
        const Character& c = w.character(3 + k);
        const LevelObject& o = w.objectOf(3 + k);
        EXPECT_EQ(c.numObject, objects + 1 + k) << k;
        EXPECT_EQ(o.xpos, 8600 + dx[k]) << k;  // the sheep is far: they stand
        if (k == 2) {
            EXPECT_EQ(o.ypos, 9966 + 5 + 20) << k;  // right under the fourth
            EXPECT_EQ(c.speedy, 0) << k;
        } else {
            EXPECT_EQ(o.ypos, 9966 + dy[k] - 10) << k;
            EXPECT_EQ(c.speedy, -9) << k;
        }
        EXPECT_EQ(o.status, ChickStatus::kAwake) << k;
        EXPECT_EQ(c.facing, -1) << k;  // turned away from the sheep on its left
        EXPECT_EQ(o.pic, Pic::kChick) << k;
        EXPECT_EQ(c.mode, 0) << k;
    }
    ASSERT_EQ(g.effectCount, 2);  // the two halves of the shell
    EXPECT_EQ(g.effects[1].pic, 22);
    EXPECT_EQ(g.effects[1].xpos, 8600);
    EXPECT_EQ(g.effects[2].pic, 23);
    EXPECT_EQ(g.effects[2].xpos, 8621);
}

// ---- Chicks ---------------------------------------------------------------

TEST(ChickFigures, TheVerticalReachIsStrict) {
    const struct {
        int e;  // chick centre minus sheep centre, up or down
        int16_t pace;
    } cases[] = {{-99, 6}, {-100, 0}, {99, 6}, {100, 0}};
    for (const auto& c : cases) {
        NpcWorld w(flatWith({"3,8200,9996"}));  // 170 across, centre y 10006
        w.playerObject().ypos = int16_t(10006 - c.e - 40);
        w.pass();
        EXPECT_EQ(w.character(1).pace, c.pace) << c.e;
    }
}

TEST(ChickFigures, StartledInTheAirThereIsNoStartleHop) {
    NpcWorld w(flatWith({"3,8080,9900"}));
    w.pass();
    EXPECT_EQ(w.character(1).mode, 1);
    EXPECT_EQ(w.character(1).speedx, 11);
    EXPECT_EQ(w.character(1).speedy, 1);  // falling, not hopping
}

TEST(ChickFigures, CloseToASmallSheepAChickHopsButComesOn) {
    NpcWorld w(flatWith({"3,8050,9996"}));
    w.putSheep(8000, 9996, true);  // centres 50 apart
    w.pass();
    EXPECT_EQ(w.character(1).mode, 0);
    EXPECT_EQ(w.character(1).pace, 4);
    EXPECT_EQ(w.objectOf(1).xpos, 8050 - 4);
    EXPECT_EQ(w.character(1).speedy, -8);
}

TEST(ChickFigures, ASleepingChickNearTheSheepSleepsOn) {
    NpcWorld w(flatWith({"7,8180,9996"}));  // 150 away: it would walk at 6
    std::vector<int> pics;
    for (int i = 0; i < 30; ++i) {
        w.pass();
        pics.push_back(w.objectOf(1).pic);
    }
    EXPECT_EQ(w.objectOf(1).xpos, 8180);
    EXPECT_EQ(w.objectOf(1).status, ChickStatus::kAsleep);
    EXPECT_EQ(w.character(1).speedy, 0);
    EXPECT_EQ(pics.front(), Pic::kChickAsleep);
}

TEST(ChickFigures, AFleeingChickTurnsWhenTheSheepPassesIt) {
    const struct {
        int sheepX;
        int16_t speedx;
    } cases[] = {{8000, 11}, {8300, -11}, {8170, 11}};  // at 8170 the centres are level
    for (const auto& c : cases) {
        NpcWorld w(flatWith({"3,8200,9996"}));
        w.character(1).mode = 1;
        w.character(1).pace = 12;
        w.playerObject().xpos = int16_t(c.sheepX);
        w.pass();
        EXPECT_EQ(w.character(1).speedx, c.speedx) << c.sheepX;
    }
}

TEST(ChickFigures, ReverseModePictures) {
    const struct {
        int code, x;
        std::vector<int> pics;  // one frame of each band
    } cases[] = {{3, 8500, {68, 69, 68}}, {3, 7600, {66, 67, 66}}, {7, 8500, {121, 121, 121}}};
    for (const auto& c : cases) {
        NpcWorld w(flatWith({line(c.code, c.x, 9996)}));
        w.game.reverseMode = kTrue;
        std::vector<int> seen;
        for (int frame = 1; frame <= 14; ++frame) {
            w.pass();
            if (frame == 1 || frame == 5 || frame == 10) seen.push_back(w.objectOf(1).pic);
        }
        EXPECT_EQ(seen, c.pics) << c.x;
    }
}

// ---- Ambient characters ---------------------------------------------------

TEST(AmbientFigures, BeetlePictureByHeadingAndWingBeat) {
    const struct {
        int16_t sx, sy, status, pic;
    } cases[] = {{1, 1, 1, 56}, {2, 1, -1, 57}, {-1, -2, 1, 56}, {-1, 1, 1, 52}, {1, -1, -1, 53},
                 {0, 2, 1, 50}, {0, 0, -1, 51}, {-2, 0, 1, 54},  {1, 0, -1, 55}};
    for (const auto& c : cases) {
        NpcWorld w(flatWith({"20,8300,9900"}));
        w.character(1).speedx = c.sx;
        w.character(1).speedy = c.sy;
        w.objectOf(1).status = c.status;
        w.pass();  // pace 1: neither a new heading nor a step
        EXPECT_EQ(w.objectOf(1).xpos, 8300);
        EXPECT_EQ(w.objectOf(1).pic, c.pic) << c.sx << "," << c.sy << " beat " << c.status;
    }
}

TEST(AmbientFigures, TheSaucerBeatsEverySevenFramesAndCrossesEveryFrame) {
    NpcWorld w(flatWith({}));
    const int saucer = w.addCharacter(Type::kSaucer, 59, 100, 150);
    w.character(saucer).speedx = 2;
    std::vector<int> pics;
    for (int frame = 1; frame <= 15; ++frame) {
        w.pass();
        pics.push_back(w.objectOf(saucer).pic);
        EXPECT_EQ(w.objectOf(saucer).xpos, 100 + 2 * frame);
    }
    EXPECT_EQ(pics, (std::vector<int>{59, 59, 59, 59, 59, 59, 60, 60, 60, 60, 60, 60, 60, 59, 59}));
}

// ---- Wands ----------------------------------------------------------------

// The big wand's home is (8100, 9950), the small one's the same; the sheep is
// placed so that its target lies at (tx, 9950), near enough to follow.
struct WandCase {
    int code;
    int tx, wandX;
    int endX;
    int16_t order;
};

void placeForTarget(NpcWorld& w, const WandCase& c) {
    if (c.code == 22)
        w.putSheep(c.tx - 32, 9950 - 10);
    else
        w.putSheep(c.tx - 10, 9950 - 3, true);
    w.objectOf(1).xpos = int16_t(c.wandX);
}

TEST(WandFigures, GlideRoundsHalvesToEvenAndArrivalIsWithinTwo) {
    const WandCase cases[] = {
        {22, 8101, 8106, 8104, 0},  // 8104.5
        {22, 8102, 8107, 8106, 0},  // 8105.5
        {22, 8101, 8104, 8103, 1},  // 3 away: 2.1 after the glide
        {22, 8101, 8105, 8104, 0},  // 4 away: 2.8, rounded to 3, is not there
        {23, 8100, 8103, 8102, -1}, {23, 8100, 8104, 8103, 0},
    };
    for (const WandCase& c : cases) {
        NpcWorld w(flatWith({line(c.code, 8100, 9950)}));
        placeForTarget(w, c);
        w.pass();
        const std::string row = line(c.code, c.tx, c.wandX);
        EXPECT_EQ(w.character(1).mode, 1) << row;
        EXPECT_EQ(w.objectOf(1).xpos, c.endX) << row;
        EXPECT_EQ(w.objectOf(1).ypos, 9950) << row;
        EXPECT_EQ(w.player().facing, c.order) << row;
    }
}

TEST(WandFigures, TheLeashIsMeasuredFromWhereTheWandIs) {
    NpcWorld w(flatWith({"22,8100,9950"}));
    w.putSheep(8150, 9940);     // near its home; the target is (8182, 9950)
    w.objectOf(1).xpos = 8200;  // 100 from home: leashed
    w.character(1).mode = 1;
    w.pass();
    EXPECT_EQ(w.objectOf(1).xpos, 8170);  // back towards home
    EXPECT_EQ(w.character(1).mode, 1);
    w.pass();
    EXPECT_EQ(w.objectOf(1).xpos, 8174);  // within reach again: after the sheep
}

TEST(WandFigures, OnTheWayHomeItGlidesThenSnapsAndHoversAgain) {
    NpcWorld w(flatWith({"22,8100,9950"}));
    w.putSheep(7000, 9936);  // gone
    w.objectOf(1).xpos = 8130;
    w.objectOf(1).ypos = 9970;
    w.character(1).mode = 1;
    double x = 8130, y = 9970;
    int frames = 0;
    while (std::abs(x - 8100) >= 3 || std::abs(y - 9950) >= 3) {
        x = std::nearbyint(x - (x - 8100) * 0.3);
        y = std::nearbyint(y - (y - 9950) * 0.3);
        if (std::abs(x - 8100) < 3 && std::abs(y - 9950) < 3) break;
        w.pass();
        ++frames;
        ASSERT_EQ(w.objectOf(1).xpos, x) << "frame " << frames;
        ASSERT_EQ(w.objectOf(1).ypos, y) << "frame " << frames;
        ASSERT_EQ(w.character(1).mode, 1) << "frame " << frames;
    }
    w.pass();
    EXPECT_EQ(w.objectOf(1).xpos, 8100);
    EXPECT_EQ(w.objectOf(1).ypos, 9950);
    EXPECT_EQ(w.character(1).mode, 0);
    EXPECT_GT(frames, 3);
    const int16_t tick = w.character(1).facing;
    w.pass();
    EXPECT_NE(w.character(1).facing, tick);  // the hover's two-frame tick runs again
}

TEST(WandFigures, ArrivalIsOrderedEveryFrameTheWandIsThere) {
    NpcWorld w(flatWith({"22,8100,9950"}));
    const WandCase at{22, 8101, 8101, 8101, 1};
    placeForTarget(w, at);
    for (int frame = 1; frame <= 3; ++frame) {
        w.player().facing = 0;  // as if the sheep had carried it out
        w.pass();
        EXPECT_EQ(w.player().facing, 1) << "frame " << frame;
    }
}

}  // namespace
}  // namespace tumbrix::testing
