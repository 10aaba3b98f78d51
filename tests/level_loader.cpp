// Loading a level: every code's objects, characters and decorations, the
// player, signs, the view, the vertical extent, reverse mode, the save
// record and the reset of the level state.
#include <gtest/gtest.h>

#include <cstring>

#include "level_support.h"
#include "world/catalogue.h"

namespace tumbrix {
namespace {

using testing::fixtureLevel;
using testing::GameWithText;

// Loads fixture level texts into a game and compares the resulting tables and fields with values
// written out by hand. GameWithText holds the text and the game, LoadLevel turns the text into
// objects, characters, decorations and signs, and the tests read those straight from the game.
// Table rows follow load order, so row i is checked against slot i + 1. Characters point into the
// object table through numObject, so kCharacterObjects must be renumbered when a row is inserted
// into kObjects. Later tests cover state left by an earlier load, refused texts and the built-in
// levels.
struct ObjectRow {
    int16_t mytype, status, pic, x, y;
};
struct DecorationRow {
    int16_t pic, x, y, front;
};

// every_code.txt, loaded with reverse mode off: objects in table order.
const ObjectRow kObjects[] = {
    {1, 1, 7, 6464, 8064},     {2, 1, 1, 6528, 7984},   {3, 1, 11, 6600, 8044},
    {5, 1, 19, 6800, 8014},    {1, 1, 26, 6864, 8064},  {3, 2, 11, 6900, 8044},
    {8, 1, 32, 6950, 8024},    {9, 1, 35, 7000, 8000},  {10, 1, 35, 7064, 8000},
    {11, 1, 36, 7128, 8000},   {12, 1, 37, 7192, 8000}, {17, 1, 35, 7450, 8000},
    {20, 1, 50, 7600, 7990},   {83, 1, 83, 7700, 7950}, {84, 1, 84, 7750, 7960},
    {1, 1, 93, 7800, 8032},    {1, 1, 94, 7850, 8032},  {96, 1, 35, 7900, 8000},
    {101, 1, 111, 7964, 8064}, {99, 1, 35, 8100, 8000},
};
// The object number of each character 1..15 (the player, object 2, is not one).
const int16_t kCharacterObjects[] = {3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20};
// A decoration can share its x with an object: the first row stands at 6464 like object 1, but at
// y 8047, which is 17 above that object's 8064.
const DecorationRow kDecorations[] = {
    {27, 6464, 8047, 0}, {18, 6700, 7900, 1}, {40, 7256, 8000, 0},  {41, 7300, 8000, 0},
    {42, 7350, 8000, 0}, {43, 7400, 8000, 0}, {47, 7450, 7995, 0},  {48, 7500, 8039, 1},
    {49, 7550, 7843, 0}, {62, 7664, 8128, 0}, {113, 8028, 8064, 0}, {114, 8060, 8064, 0},
    {61, 8100, 8000, 0},
};

TEST(LevelLoader, EveryCode) {
    GameWithText g{fixtureLevel("every_code.txt")};
    Tumbrix& t = g.game;
    t.LoadLevel(3);
    EXPECT_EQ(t.chicksNeeded, 5);
    EXPECT_EQ(t.levelName, "Every code once");

    // An ASSERT, because the loop below pairs slots with rows and a wrong count would only produce
    // misleading mismatches.
    ASSERT_EQ(t.objectCount, int16_t(std::size(kObjects)));
    for (size_t i = 0; i < std::size(kObjects); ++i) {
        const LevelObject& o = t.objects[i + 1];
        const ObjectRow& e = kObjects[i];
        EXPECT_EQ(std::tuple(o.mytype, o.status, o.pic, o.xpos, o.ypos),
                  std::tuple(e.mytype, e.status, e.pic, e.x, e.y))
            << "object " << i + 1;
        EXPECT_EQ(std::tuple(o.active, o.hitSide, o.doJump), std::tuple(kTrue, 0, 0))
            << "object " << i + 1;
    }
    // The table has 20 rows, so 21 is the first free slot; the index must grow with kObjects.
    EXPECT_EQ(t.objects[21].mytype, 0);  // nothing past the count

    // Slot 0 is reserved for the player and holds an object number, here 2 for the second row of
    // kObjects.
    EXPECT_EQ(t.characters[0].numObject, 2);
    // The numbers left out are 1, 5, 16 and 17, the rows of type 1, which get no character, and 2,
    // the player.
    ASSERT_EQ(t.characterCount, int16_t(std::size(kCharacterObjects)));
    for (size_t i = 0; i < std::size(kCharacterObjects); ++i)
        EXPECT_EQ(t.characters[i + 1].numObject, kCharacterObjects[i]) << "character " << i + 1;

    ASSERT_EQ(t.decorationCount, int16_t(std::size(kDecorations)));
    for (size_t i = 0; i < std::size(kDecorations); ++i) {
        const Decoration& d = t.decorations[i + 1];
        const DecorationRow& e = kDecorations[i];
        EXPECT_EQ(std::tuple(d.pic, d.xpos, d.ypos, d.front), std::tuple(e.pic, e.x, e.y, e.front))
            << "decoration " << i + 1;
    }

    ASSERT_EQ(t.signCount, 1);
    EXPECT_EQ(t.signTexts[1], "Once you cought the chick, the end opens");
}

TEST(LevelLoader, CharacterStartValues) {
    GameWithText g{fixtureLevel("every_code.txt")};
    Tumbrix& t = g.game;
    t.LoadLevel(3);
    // Characters 1 and 3 are objects 3 and 6, the two rows of type 3. Their facing is random, so
    // either direction passes.
    for (int chick : {1, 3})
        EXPECT_TRUE(t.characters[size_t(chick)].facing == 1 ||
                    t.characters[size_t(chick)].facing == -1);
    // Character 10 is object 13, and its aux pair repeats that object's position (7600, 7990).
    const Character& beetle = t.characters[10];
    EXPECT_EQ(std::tuple(beetle.auxx, beetle.auxy), std::tuple(7600, 7990));
    // Characters 11 and 12 (objects 14 and 15) keep their position in startx and starty instead;
    // their aux pair starts at 1, 1.
    const Character& big = t.characters[11];
    EXPECT_EQ(std::tuple(big.auxx, big.auxy, big.startx, big.starty, big.speedx, big.speedy),
              std::tuple(1, 1, 7700, 7950, -3, 0));
    const Character& small = t.characters[12];
    EXPECT_EQ(
        std::tuple(small.auxx, small.auxy, small.startx, small.starty, small.speedx, small.speedy),
        std::tuple(1, 1, 7750, 7960, -2, 0));
    // Everyone else starts at zero apart from the object number.
    for (int i : {2, 4, 5, 6, 7, 8, 9, 13, 14, 15}) {
        // Works on a copy, so clearing numObject leaves the game's table alone.
        Character c = t.characters[size_t(i)];
        c.numObject = 0;
        const Character zero{};
        // Comparing whole records also catches a member added later that starts at something other
        // than zero.
        EXPECT_EQ(std::memcmp(&c, &zero, sizeof c), 0) << "character " << i;
    }
}

TEST(LevelLoader, TheViewAndTheVerticalExtent) {
    GameWithText g{fixtureLevel("every_code.txt")};
    Tumbrix& t = g.game;
    t.LoadLevel(3);
    // The player's top-left corner at screen (368, 268).
    EXPECT_EQ(t.scrollx, 6528 - 368);
    EXPECT_EQ(t.scrolly, 7984 - 268);
    // Unlisted codes 30 (y 7000) and 31 (y 9000) create nothing but widen
    // the extent; the terminator's y of 0 does not.
    EXPECT_EQ(t.minY, 7000 - 200);
    // The margins differ: 200 above the smallest y and 400 below the largest, giving 6800 to 9400.
    EXPECT_EQ(t.maxY, 9000 + 400);
}

TEST(LevelLoader, ReverseModePictures) {
    GameWithText g{fixtureLevel("every_code.txt")};
    Tumbrix& t = g.game;
    // Set before the load, because the pictures are chosen while the objects are built.
    t.reverseMode = kTrue;
    t.LoadLevel(3);
    EXPECT_EQ(t.objects[2].pic, Pic::kPlayerReverse);
    EXPECT_EQ(t.objects[3].pic, Pic::kChickReverse);
    // Objects 3 and 6 both show picture 11 in normal mode; in reverse mode the one with status 2
    // gets a picture of its own.
    EXPECT_EQ(t.objects[6].pic, Pic::kChickAsleepReverse);
    for (int16_t i = 1; i <= t.objectCount; ++i)
        if (i != 2 && i != 3 && i != 6) {
            EXPECT_EQ(t.objects[size_t(i)].pic, kObjects[i - 1].pic) << i;
        }
}

TEST(LevelLoader, ThePlayerIsNotCounted) {
    GameWithText g{fixtureLevel("only_player.txt")};
    g.game.LoadLevel(1);
    // The player sits in characters[0] outside the count, so a loop from 1 to characterCount skips
    // it.
    EXPECT_EQ(g.game.characterCount, 0);
    EXPECT_EQ(g.game.objectCount, 1);
    EXPECT_EQ(g.game.characters[0].numObject, 1);
    EXPECT_EQ(g.game.objects[1].mytype, Type::kPlayer);
}

TEST(LevelLoader, SignsCarryTheirNumber) {
    GameWithText g{fixtureLevel("signs.txt")};
    Tumbrix& t = g.game;
    t.LoadLevel(1);
    ASSERT_EQ(t.signCount, 3);
    // The comma in the second text must survive, although commas separate the fields of other
    // lines.
    const std::string texts[] = {"First", "Second, with a comma", "Third"};
    int seen = 0;
    for (int16_t i = 1; i <= t.objectCount; ++i) {
        const LevelObject& o = t.objects[size_t(i)];
        if (o.mytype != Type::kSign) continue;
        ++seen;
        // A sign's status is its number, counted from 1 in object order, and serves as the index
        // into signTexts.
        EXPECT_EQ(o.status, seen);
        EXPECT_EQ(t.signTexts[size_t(o.status)], texts[seen - 1]);
    }
    // Without this the test would pass even if the loop met no sign at all.
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(t.decorationCount, 3);  // a signboard behind each
    EXPECT_EQ(t.decorations[3].pic, Pic::kSignboard);
}

TEST(LevelLoader, TheSaveRecordGivesTheBestValues) {
    GameWithText g{fixtureLevel("only_player.txt")};
    Tumbrix& t = g.game;
    // Runs before the record is written, since validation may reset the file and would then wipe
    // the record.
    t.save.validateSave();
    t.save.writeRecord(7, {kCompletedMarker, 61234, 6});
    t.levelTime = 999;
    t.LoadLevel(7);
    EXPECT_EQ(t.bestTime, 61234);
    EXPECT_EQ(t.bestChicks, 6);
    EXPECT_EQ(t.levelTime, 0);
    // Level 8 has no record, so the best values must drop to 0 instead of staying at those of
    // level 7.
    t.LoadLevel(8);
    EXPECT_EQ(t.bestTime, 0);
    EXPECT_EQ(t.bestChicks, 0);
}

TEST(LevelLoader, ALoadEmptiesTheWorldAndResetsTheLevelState) {
    GameWithText g{fixtureLevel("every_code.txt")};
    Tumbrix& t = g.game;
    t.LoadLevel(3);
    // The values from here on differ from what a load leaves behind, so a reset that is skipped
    // shows up below.
    t.effects[5].active = kTrue;
    t.effectCount = 5;
    t.closeObjects[1] = 4;
    t.closeCount = 1;
    t.soundWait[3] = 7;
    t.switchOn = 10000;
    t.lastSign = 20;
    t.nameY = 12;
    t.nameClock = 3.5f;
    t.counterSpeed = -2.0f;
    t.counterY = 4;
    t.chicksEaten = 9;
    // The text is read anew at each load, so swapping it here changes what the same level number
    // builds.
    t.setup.levelText = fixtureLevel("only_player.txt");
    t.LoadLevel(3);
    EXPECT_EQ(std::tuple(t.objectCount, t.characterCount, t.decorationCount, t.signCount,
                         t.effectCount, t.closeCount),
              std::tuple(1, 0, 0, 0, 0, 0));
    // Zero counts are not enough: slots beyond them must be emptied too. The first load had the
    // player in objects[2], while the second fills only slot 1.
    EXPECT_EQ(t.objects[2].mytype, 0);
    EXPECT_EQ(t.characters[1].numObject, 0);
    EXPECT_EQ(t.decorations[1].pic, 0);
    EXPECT_EQ(t.signTexts[1], "");
    EXPECT_EQ(t.effects[5].active, 0);
    EXPECT_EQ(t.closeObjects[1], 0);
    EXPECT_EQ(t.soundWait[3], 0);
    // nameY is the odd one out, starting at -40 and not at 0.
    EXPECT_EQ(std::tuple(t.switchOn, t.lastSign, t.nameY, t.counterY, t.chicksEaten),
              std::tuple(0, 0, -40, 0, 0));
    EXPECT_EQ(t.nameClock, 0.0f);
    EXPECT_EQ(t.counterSpeed, 0.0f);
    EXPECT_EQ(t.levelName, "Alone");
}

TEST(LevelLoader, LoadingTwiceDiffersOnlyInTheChicksFacing) {
    GameWithText g{fixtureLevel("every_code.txt")};
    Tumbrix& t = g.game;
    t.LoadLevel(3);
    const auto objects = t.objects;
    // Not const, unlike the other two copies, because the loop updates the facings in it.
    auto characters = t.characters;
    const auto decorations = t.decorations;
    int flips = 0;
    for (int round = 0; round < 20; ++round) {
        t.LoadLevel(3);
        EXPECT_EQ(std::memcmp(&objects, &t.objects, sizeof objects), 0);
        EXPECT_EQ(std::memcmp(&decorations, &t.decorations, sizeof decorations), 0);
        for (int chick : {1, 3}) {
            flips += characters[size_t(chick)].facing != t.characters[size_t(chick)].facing;
            // Taking over the new facing hides the one permitted difference from the memcmp below
            // and makes the next round count changes against this one.
            characters[size_t(chick)].facing = t.characters[size_t(chick)].facing;
        }
        EXPECT_EQ(std::memcmp(&characters, &t.characters, sizeof characters), 0);
    }
    // Two chicks over 20 rounds give 40 draws, so a run without any change is next to impossible.
    EXPECT_GT(flips, 0);  // the facing is drawn at random
}

TEST(LevelLoader, TextsBeyondTheLimitsAreRefusedNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"two_players.txt", "level 4, line 4: a second player (code 2); the first is on line 2"},
        {"sign_without_text.txt",
         "level 4, line 4: the text of the sign on line 3 must start with a double quote"},
    };
    for (const auto& [file, message] : cases) {
        // A new game per case, so the object count checked at the end cannot come from an earlier
        // load.
        GameWithText g{fixtureLevel(file)};
        try {
            g.game.LoadLevel(4);
            ADD_FAILURE() << file << " was loaded";
        } catch (const std::runtime_error& e) {
            // The level number in the message is the one passed to LoadLevel, here 4.
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_EQ(g.game.objectCount, 0) << "nothing is built from a refused text";
    }
}

TEST(LevelLoader, TheBuiltInLevelsLoad) {
    GameWithText g{std::nullopt};
    for (int16_t n = 1; n <= 50; ++n) {
        g.game.LoadLevel(n);
        EXPECT_GT(g.game.objectCount, 0) << n;
        // Object numbers start at 1, so 0 would mean that the level has no player.
        EXPECT_NE(g.game.characters[0].numObject, 0) << n;
    }
    // Level 99 lies outside the run of 1 to 50; this passes as long as the load does not throw.
    g.game.LoadLevel(99);
}

}  // namespace
}  // namespace tumbrix
