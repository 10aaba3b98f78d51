// What the characters other than the sheep draw from the game's one random
// generator, and what they play. A run repeats exactly only if every
// character draws its numbers in its own fixed order, also on frames where
// the draw changes nothing, so the tests foretell each draw from a copy of
// the generator and compare frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "npc_world.h"

namespace tumbrix::testing {
namespace {

// The flat ground: sheep at (8000, 9936), centre (8040, 9976); the ground's
// top at y 10016; the view spans x 7632..8432 and y 9668..10268.
std::string flatWith(std::initializer_list<std::string> lines) {
    return withLines(fixtureText("flat.txt"), lines);
}

// Both generators at the same point: the next numbers agree.
void expectInStep(Tumbrix& game, Foretold& f, const std::string& where) {
    EXPECT_EQ(game.random.rnd(), f.rnd()) << where;
}

TEST(CharacterDraws, ChicksDrawTheSnoreEveryFrameAndOnlySleepersSnore) {
    // A sleeping and an awake chick, both too far from the sheep to walk.
    NpcWorld w(flatWith({"7,8300,9996", "3,8400,9996"}));
    Tumbrix& g = w.game;
    int snores = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        Foretold f(g.random);
        const bool snore = f.chance(50);
        if (snore) f.skip(drawsOfEffect(3));
        f.skip(1);  // the awake chick's draw, which never snores
        const int before = g.effectCount;
        w.pass();
        ASSERT_EQ(g.effectCount - before, snore ? 1 : 0) << "frame " << frame;
        if (snore) {
            const Effect& z = g.effects[size_t(g.effectCount)];
            EXPECT_EQ(z.pic, 31);
            EXPECT_GE(z.xpos, 8300 + 3);
            EXPECT_LE(z.xpos, 8300 + 12);
            EXPECT_EQ(z.ypos, 9996);
            ++snores;
        }
        expectInStep(g, f, "frame " + std::to_string(frame));
        g.effectCount = 0;
    }
    EXPECT_GT(snores, 0);
    EXPECT_EQ(w.objectOf(1).status, ChickStatus::kAsleep);
}

TEST(CharacterDraws, WalkingHopChirpsButOnlyOnTheGround) {
    NpcWorld w(flatWith({"3,8200,9996"}));  // 170 to the sheep's right: walks at 6
    Tumbrix& g = w.game;
    Foretold f(g.random);
    f.skip(2);  // snore, hop pitch
    w.pass();
    EXPECT_EQ(w.character(1).speedy, -3);
    EXPECT_TRUE(w.played(2));
    expectInStep(g, f, "on the ground");

    w.forgetSounds();
    Foretold up(g.random);
    up.skip(1);  // the snore alone: in the air a walking chick does not hop
    w.pass();
    EXPECT_EQ(w.character(1).speedy, -2);
    EXPECT_FALSE(w.played(2));
    expectInStep(g, up, "in the air");
}

TEST(CharacterDraws, TheStartleHopIsHeardWhenItSlowsToMinusSeven) {
    const struct {
        bool reverse;
        int hop, other;
    } cases[] = {{false, 2, 4}, {true, 4, 2}};
    for (const auto& c : cases) {
        NpcWorld w(flatWith({"3,8080,9996"}));  // centres 50 apart: startled
        w.game.reverseMode = c.reverse ? kTrue : kFalse;
        w.pass();
        ASSERT_EQ(w.character(1).speedy, -8);
        w.forgetSounds();
        Foretold f(w.game.random);
        f.skip(2);  // snore, hop pitch
        w.pass();
        EXPECT_EQ(w.character(1).speedy, -7);
        EXPECT_TRUE(w.played(c.hop)) << c.reverse;
        EXPECT_FALSE(w.played(c.other)) << c.reverse;
        expectInStep(w.game, f, c.reverse ? "reverse" : "normal");
    }
}

TEST(CharacterDraws, AnEggDrawsItsWobbleEveryFrame) {
    NpcWorld w(flatWith({"5,8300,9966"}));  // resting on the ground
    Tumbrix& g = w.game;
    int status = 1, wobbles = 0;
    for (int frame = 1; frame <= 3000; ++frame) {
        Foretold f(g.random);
        if (f.below(31) == 10 && status == 1) status = 2, ++wobbles;
        if (status > 1) ++status;
        if (status > 13) status = 1;
        w.pass();
        ASSERT_EQ(w.objectOf(1).status, status) << "frame " << frame;
        expectInStep(g, f, "frame " + std::to_string(frame));
    }
    EXPECT_GT(wobbles, 20);  // about one start in 31 of the still frames
}

TEST(CharacterDraws, WandsSparkleOneFrameInFour) {
    // Both hover at home: the big wand is far from the sheep, the small wand
    // answers only a small one.
    NpcWorld w(flatWith({"22,8300,9800", "23,8400,9800"}));
    Tumbrix& g = w.game;
    const struct { int16_t kind, pic; } sparkle[] = {{5, 45}, {6, 85}};
    for (int frame = 1; frame <= 200; ++frame) {
        Foretold f(g.random);
        std::vector<int> expected;
        for (int wand = 0; wand < 2; ++wand) {
            if (f.chance(4)) {
                expected.push_back(wand);
                f.skip(drawsOfEffect(wand == 0 ? 6 : 8));
            }
        }
        g.effectCount = 0;
        w.pass();
        ASSERT_EQ(g.effectCount, int(expected.size())) << "frame " << frame;
        for (size_t e = 0; e < expected.size(); ++e) {
            const Effect& s = g.effects[e + 1];
            const LevelObject& wand = w.objectOf(expected[e] + 1);
            EXPECT_EQ(s.kind, sparkle[expected[e]].kind);
            EXPECT_EQ(s.pic, sparkle[expected[e]].pic);
            EXPECT_EQ(s.xpos, wand.xpos);
            EXPECT_EQ(s.ypos, wand.ypos);
        }
        expectInStep(g, f, "frame " + std::to_string(frame));
    }
}

TEST(CharacterDraws, WindStreaksAtTheForetoldPointOfTheCell) {
    NpcWorld w(flatWith({"9,8200,9952", "10,8300,9952"}));
    Tumbrix& g = w.game;
    const int cellX[] = {8200, 8300};
    const int16_t speed[] = {-10, 10};
    int streaks = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        Foretold f(g.random);
        struct Point {
            int stream, x, y;
        };
        std::vector<Point> expected;
        for (int s = 0; s < 2; ++s) {
            if (!f.chance(10)) continue;
            const double r1 = f.rnd(), r2 = f.rnd();
            expected.push_back({s, cellX[s] + int(64 * r1), 9952 + int(64 * r2)});
        }
        g.effectCount = 0;
        w.pass();
        ASSERT_EQ(g.effectCount, int(expected.size())) << "frame " << frame;
        for (size_t e = 0; e < expected.size(); ++e) {
            const Effect& s = g.effects[e + 1];
            EXPECT_EQ(s.kind, 4);
            EXPECT_EQ(s.speedx, speed[expected[e].stream]);
            EXPECT_EQ(s.xpos, expected[e].x);
            EXPECT_EQ(s.ypos, expected[e].y);
            ++streaks;
        }
        expectInStep(g, f, "frame " + std::to_string(frame));
    }
    EXPECT_GT(streaks, 20);
}

TEST(CharacterDraws, TheExitDrawsNothingUntilItOpens) {
    NpcWorld w(flatWith({"17,8200,9900"}));  // one chick needed
    Tumbrix& g = w.game;
    Foretold closed(g.random);
    w.pass(100);
    EXPECT_EQ(g.effectCount, 0);
    expectInStep(g, closed, "closed");

    g.chicksEaten = 1;
    for (int frame = 1; frame <= 100; ++frame) {
        Foretold f(g.random);
        int x = 0, y = 0;
        const bool sparkle = f.chance(2);
        if (sparkle) {
            const double r1 = f.rnd(), r2 = f.rnd();
            x = 8200 + int(70 * r1) + 36;
            y = 9900 + int(70 * r2) + 46;
            f.skip(drawsOfEffect(6));
        }
        g.effectCount = 0;
        w.pass();
        ASSERT_EQ(g.effectCount, sparkle ? 1 : 0) << "frame " << frame;
        if (sparkle) {
            EXPECT_EQ(g.effects[1].pic, 45);
            EXPECT_EQ(g.effects[1].xpos, x);
            EXPECT_EQ(g.effects[1].ypos, y);
        }
        expectInStep(g, f, "frame " + std::to_string(frame));
    }
}

TEST(CharacterDraws, SwitchGlitterAndHollowEyesByTheirChances) {
    NpcWorld w(flatWith({"26,8200,9952", "27,8300,9952"}));
    Tumbrix& g = w.game;
    int glitter = 0, eyes = 0;
    for (int frame = 1; frame <= 1500; ++frame) {
        Foretold f(g.random);
        std::vector<int16_t> kinds;
        if (f.chance(3)) kinds.push_back(11), f.skip(drawsOfEffect(11));
        if (f.chance(150)) kinds.push_back(12), f.skip(drawsOfEffect(12));
        g.effectCount = 0;
        w.pass();
        ASSERT_EQ(g.effectCount, int(kinds.size())) << "frame " << frame;
        for (size_t e = 0; e < kinds.size(); ++e) EXPECT_EQ(g.effects[e + 1].kind, kinds[e]);
        glitter += int(std::count(kinds.begin(), kinds.end(), 11));
        eyes += int(std::count(kinds.begin(), kinds.end(), 12));
        expectInStep(g, f, "frame " + std::to_string(frame));
    }
    EXPECT_GT(glitter, 400);
    EXPECT_GT(eyes, 0);
}

// A heading change: each speed takes a step of -1, 0 or +1, then a pull of 1
// back towards home when more than 100 away, and stays within -2..2.
TEST(CharacterDraws, BeetleHeadingIsStepPlusPullHome) {
    const struct {
        int dx, dy;  // from home
        int16_t sx, sy;
        int pullX, pullY;
    } cases[] = {
        {101, 0, 0, 0, -1, 0},      {100, 0, 0, 0, 0, 0},  {-101, 0, 0, 0, 1, 0},
        {0, 101, 0, 0, 0, -1},      {0, -101, 0, 0, 0, 1}, {-101, -101, 2, 2, 1, 1},
        {101, 101, -2, -2, -1, -1},
    };
    for (const auto& c : cases) {
        NpcWorld w(flatWith({"20,8300,9900"}));
        Character& b = w.character(1);
        LevelObject& o = w.objectOf(1);
        o.xpos = int16_t(8300 + c.dx);
        o.ypos = int16_t(9900 + c.dy);
        b.speedx = c.sx;
        b.speedy = c.sy;
        b.pace = 6;  // the seventh frame: a new heading
        Foretold f(w.game.random);
        const int stepX = int(std::floor(3 * f.rnd() - 1)),
                  stepY = int(std::floor(3 * f.rnd() - 1));
        const int sx = std::clamp(c.sx + stepX + c.pullX, -2, 2);
        const int sy = std::clamp(c.sy + stepY + c.pullY, -2, 2);
        w.pass();
        const std::string row = std::to_string(c.dx) + "," + std::to_string(c.dy);
        EXPECT_EQ(b.speedx, sx) << row;
        EXPECT_EQ(b.speedy, sy) << row;
        EXPECT_EQ(b.pace, 0) << row;
        EXPECT_EQ(o.status, -1) << row;              // wing beat turned
        EXPECT_EQ(o.xpos, 8300 + c.dx + sx) << row;  // and it moves on this frame
        EXPECT_EQ(o.ypos, 9900 + c.dy + sy) << row;
        expectInStep(w.game, f, row);
    }
}

TEST(CharacterDraws, SceneSpritesDrawTheirNewHeightAndHeading) {
    NpcWorld w(flatWith({}));
    Tumbrix& g = w.game;
    const int right = w.addCharacter(Type::kSaucer, 59, 810, 100);
    const int left = w.addCharacter(Type::kSaucer, 59, -50, 100);
    const int balloon = w.addCharacter(Type::kBalloon, 58, 300, 211);
    w.character(right).speedx = 1;
    w.character(left).speedx = -1;
    w.character(balloon).auxy = 200;  // 11 below its height: pulled up
    w.character(balloon).pace = 6;

    Foretold f(g.random);
    const int rightY = int(300 * f.rnd()), rightSpeed = int(3 * f.rnd()) - 1;
    const int leftY = int(300 * f.rnd()), leftSpeed = int(3 * f.rnd()) - 1;
    const int bob = std::clamp(int(std::floor(3 * f.rnd() - 1)) - 1, -2, 2);
    w.pass();
    EXPECT_EQ(w.objectOf(right).xpos, -50);
    EXPECT_EQ(w.objectOf(right).ypos, rightY);
    EXPECT_EQ(w.character(right).speedy, rightSpeed);
    EXPECT_EQ(w.objectOf(left).xpos, 810);
    EXPECT_EQ(w.objectOf(left).ypos, leftY);
    EXPECT_EQ(w.character(left).speedy, leftSpeed);
    EXPECT_EQ(w.character(balloon).speedy, bob);
    EXPECT_EQ(w.objectOf(balloon).ypos, 211 + bob);  // pace 0: it moves
    expectInStep(g, f, "scene");
}

// ---- Sounds ------------------------------------------------------------

TEST(CharacterSounds, ABumpJumpChirpsOnlyWithRoomAbove) {
    const struct {
        bool blockAbove;
        int16_t speedy;
        bool chirp;
    } cases[] = {{false, -19, true}, {true, 0, false}};
    for (const auto& c : cases) {
        NpcWorld w(c.blockAbove ? flatWith({"3,8400,9996", "1,8380,9932"})
                                : flatWith({"3,8400,9996"}));
        w.objectOf(1).doJump = kTrue;
        w.pass();
        EXPECT_EQ(w.character(1).speedy, c.speedy) << c.blockAbove;
        EXPECT_EQ(w.played(1), c.chirp) << c.blockAbove;
        EXPECT_EQ(w.objectOf(1).doJump, 0) << c.blockAbove;
    }
}

// The hatching chirp is at full volume; a chick's own chirp that far from
// the sheep is too faint to play.
TEST(CharacterSounds, HatchingIsHeardFromAfar) {
    NpcWorld w(flatWith({"5,4000,9966"}));
    w.objectOf(1).hitSide = 3;
    w.pass();
    EXPECT_FALSE(w.objectOf(1).active);
    EXPECT_TRUE(w.played(1));
    EXPECT_EQ(w.player().speedy, -22);

    NpcWorld faint(flatWith({"3,4100,9996"}));
    faint.objectOf(1).doJump = kTrue;
    faint.pass();
    EXPECT_EQ(faint.character(1).speedy, -19);  // it jumped, unheard
    EXPECT_FALSE(faint.played(1));
}

TEST(CharacterSounds, AWandChimesOnceWhenItStartsToFollow) {
    const struct {
        const char* line;
        bool small;
        int sound;
    } cases[] = {{"22,8015,9925", false, 14}, {"23,8040,9990", true, 13}};
    for (const auto& c : cases) {
        NpcWorld w(flatWith({c.line}));
        if (c.small) w.putSheep(8030, 9996, true);
        w.pass();
        EXPECT_EQ(w.character(1).mode, 1) << c.line;
        EXPECT_TRUE(w.played(c.sound)) << c.line;
        w.forgetSounds();
        w.pass();
        EXPECT_FALSE(w.played(c.sound)) << c.line;
    }
}

TEST(CharacterSounds, OnlyTheFirstChickOnTheSwitchTurnsItOn) {
    NpcWorld w(fixtureText("switch.txt"));
    const int first = w.addCharacter(Type::kChick, 11, 8100, 9996);
    w.pass();
    EXPECT_EQ(w.game.switchOn, 1);
    EXPECT_TRUE(w.played(18));

    w.forgetSounds();
    w.game.switchOn = 5;  // the cycle is counting
    w.objectOf(first).active = kFalse;
    w.addCharacter(Type::kChick, 11, 8110, 9996);
    w.pass();
    EXPECT_EQ(w.game.switchOn, 5);
    EXPECT_FALSE(w.played(18));
}

// The metal block's sound is played at two thirds of its distance
// attenuation, so a block far beyond the view is still heard; its particles
// are not made out there.
TEST(CharacterSounds, AFarMetalBlockIsHeardGoing) {
    NpcWorld w(flatWith({"24,10400,9900"}));  // about 2370 from the sheep
    Tumbrix& g = w.game;
    g.switchOn = 1;
    Foretold f(g.random);
    for (int call = 1; call <= 14; ++call) g.doToggle();
    EXPECT_FALSE(g.objects[size_t(g.objectCount)].active);
    EXPECT_EQ(g.switchOn, 2);
    EXPECT_TRUE(w.played(19));
    EXPECT_EQ(g.effectCount, 0);
    expectInStep(g, f, "no particles, no draws");
}

TEST(CharacterSounds, ANearMetalBlockBurstsIntoParticles) {
    NpcWorld w(flatWith({"24,8200,9900"}));
    Tumbrix& g = w.game;
    g.switchOn = 1;
    for (int call = 1; call <= 14; ++call) g.doToggle();
    ASSERT_EQ(g.effectCount, 6);
    for (int e = 1; e <= 6; ++e) {
        EXPECT_EQ(g.effects[size_t(e)].kind, 10);
        EXPECT_GE(g.effects[size_t(e)].xpos, 8200);
        EXPECT_LE(g.effects[size_t(e)].xpos, 8215);
    }
    EXPECT_TRUE(w.played(19));
}

}  // namespace
}  // namespace tumbrix::testing
