// The limit check: texts that break a table size, the player rule, a 16-bit
// number, the sign rules or the line format are refused naming their line.
#include "level/level_check.h"

#include <gtest/gtest.h>

#include "level_support.h"

namespace tumbrix {
namespace {

using testing::fixtureLevel;

// Builds whole level texts from a few shared lines and holds the check's answer against the exact
// message expected. The two tables work as a pair: a text that just fits a limit is accepted in
// the first, and one step further is refused in the second. The remaining tests tie the check to
// the game, by playing a level that starts at the lowest allowed place and by checking the levels
// the game itself supplies.
const std::string kHeader = "1,\"Test\",0\r\n";
const std::string kPlayer = "2,7000,8000\r\n";
const std::string kEnd = "0,0,0\r\n";

std::string repeated(const std::string& line, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += line;
    return s;
}

// An accepted text gives an empty string, so both tables compare plain strings and a wrong refusal
// shows its message in the failure.
std::string describeCheck(const std::string& text) {
    const auto error = checkLevelText(text);
    return error ? describe(*error) : "";
}

TEST(LevelCheck, AcceptsTextsWithinTheLimits) {
    // A bare "3" takes its position from the line before, and a CR alone ends a line. One full "3"
    // line and 999 short ones make 1000 characters. The player counts as an object, so 1 + 1 +
    // 9998 makes 10000. In the last text 31347 + 1420 is 32767, the highest 16-bit number.
    const std::string texts[] = {
        fixtureLevel("every_code.txt"),
        fixtureLevel("signs.txt"),
        kHeader + kPlayer + kEnd,
        kHeader + kPlayer,                   // no terminator: the text's end stops reading
        kHeader + kPlayer + kEnd + "6,1,2",  // nothing after the terminator is read
        kHeader + kPlayer + kEnd + std::string(40, '\0'),  // padding
        kHeader + kPlayer + "0\r\n" + "junk without a line end",
        // Exactly at every limit: the carried-over fields keep the lines short.
        kHeader + kPlayer + "3,7000,8000\r" + repeated("3\r", 999) + repeated("4\r", 1000) + kEnd,
        kHeader + kPlayer + "6,7000,8000\r" + repeated("6\r", 9998) + kEnd,
        kHeader + kPlayer + repeated("99,7000,8000\r\"s\"\r", 100) + kEnd,
        kHeader + "2,-32400,-32500\r\n6,0,31347\r\n" + kEnd,
    };
    for (const std::string& text : texts) EXPECT_EQ(describeCheck(text), "") << text.substr(0, 80);
}

TEST(LevelCheck, RefusesNamingTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {kHeader + kPlayer + "6,7000,8000\r\n" + kPlayer + kEnd,
         "line 4: a second player (code 2); the first is on line 2"},
        {kHeader + "6,7000,8000\r\n" + kEnd, "the level has no player (a code-2 line)"},
        {"", "the text has no header line (chicks,\"name\",difficulty)"},
        {kHeader + kPlayer + "99,7000,8000\r\n6,1,1\r\n" + kEnd,
         "line 4: the text of the sign on line 3 must start with a double quote"},
        {kHeader + kPlayer + "99,7000,8000\r\n",
         "line 3: the sign (code 99) has no text line after it"},
        {kHeader + kPlayer + repeated("99,7000,8000\r\"s\"\r", 101) + kEnd,
         "line 203: more than 100 signs"},
        {kHeader + kPlayer + "3,7000,8000\r" + repeated("3\r", 1000) + kEnd,
         "line 1003: more than 1000 characters besides the player"},
        {kHeader + kPlayer + repeated("4,1,1\r", 1001) + kEnd,
         "line 1003: more than 1000 decorations"},
        {kHeader + kPlayer + "6,7000,8000\r" + repeated("6\r", 9999) + kEnd,
         "line 10002: more than 10000 objects"},
        {kHeader + kPlayer + "6,40000,8000\r\n" + kEnd,
         "line 3: x '40000' lies outside -32768 to 32767"},
        {kHeader + kPlayer + "6,1,-32769\r\n" + kEnd,
         "line 3: y '-32769' lies outside -32768 to 32767"},
        {kHeader + kPlayer + "70000,1,1\r\n" + kEnd,
         "line 3: the code '70000' lies outside -32768 to 32767"},
        {"99999,\"Big\",0\r\n" + kPlayer + kEnd,
         "line 1: the chick count '99999' lies outside -32768 to 32767"},
        {"1,\"Hard\",1e9\r\n" + kPlayer + kEnd,
         "line 1: the difficulty '1e9' lies outside -32768 to 32767"},
        {kHeader + "2,-32500,8000\r\n" + kEnd,
         "line 2: the player at (-32500, 8000) puts the view outside -32768 to 32767"},
        {kHeader + kPlayer + "30,1,-32600\r\n" + kEnd,
         "line 3: y -32600 lies too far up: the level's top, y - 200, passes -32768"},
        {kHeader + kPlayer + "6,1,31348\r\n" + kEnd,
         "line 3: y 31348 lies too far down: a sheep falling out of the level, lost below y + "
         "1420, would pass 32767"},
        {kHeader + kPlayer + "6,1,31367\r\n6,1,8000\r\n" + kEnd,
         "line 3: y 31367 lies too far down: a sheep falling out of the level, lost below y + "
         "1420, would pass 32767"},
        {kHeader + kPlayer + "6,1,1\n6,2,2\r\n" + kEnd,
         "line 3: a line ends in a lone LF, which the reader drops (joining the lines); end lines "
         "with CR LF"},
        {kHeader + kPlayer + "6,1,1", "line 3: the last line has no line end, so it is never read"},
        {kHeader + "\r\n\r\n" + kPlayer + "\r\n6,40000,1\r\n" + kEnd,
         "line 6: x '40000' lies outside -32768 to 32767"},  // blank lines count as an editor
                                                             // counts them
        {kHeader + "\r" + kPlayer + "\r6,40000,1\r" + kEnd,
         "line 5: x '40000' lies outside -32768 to 32767"},
        {std::string(32768, ' '), "the text has 32768 bytes; a level text holds at most 32767"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(describeCheck(text), message) << text.substr(0, 80);
}

// At the lowest place the check allows, a sheep falling out of the level is
// still lost: it passes the loss line without wrapping round in 16 bits.
TEST(LevelCheck, ASheepFallingFromTheLowestAllowedPlaceIsLost) {
    // The player is the level's only object, so nothing can stop its fall.
    testing::GameWithText g{kHeader + "2,7000,31347\r\n" + kEnd};
    g.game.startUp();
    g.game.LoadLevel(1);
    g.game.playing = kTrue;
    int16_t lastY = g.game.playerObject().ypos;
    // The cap of 500 frames keeps a sheep that is never lost from looping for ever; playing is
    // then still true and the check after the loop fails.
    for (int frame = 0; frame < 500 && g.game.playing; ++frame) {
        g.game.onePlayLoop(kFalse);
        // A 16-bit y that passes 32767 comes out near -32768, so a wrap shows as a y smaller than
        // the last one.
        ASSERT_GE(g.game.playerObject().ypos, lastY)
            << "the sheep wrapped round at frame " << frame;
        lastY = g.game.playerObject().ypos;
    }
    EXPECT_FALSE(g.game.playing);
    EXPECT_EQ(g.game.endReason, EndReason::kRestart);
}

TEST(LevelCheck, TheBuiltInLevelsPass) {
    testing::GameWithText g{std::nullopt};
    // Runs through 1 to 50, jumps to 99 and ends there, as 99 + 1 fails the condition.
    for (int16_t n = 1; n <= 99; n = n == 50 ? 99 : n + 1) {
        const auto error = checkLevelText(g.game.levelText(n));
        // The message is built only when the expectation fails, so error is dereferenced only when
        // it holds a value.
        EXPECT_FALSE(error) << "level " << n << ": " << describe(*error);
    }
}

}  // namespace
}  // namespace tumbrix
