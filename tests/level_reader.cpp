// Reading level texts: line ends, blank lines, the unterminated last line,
// splitting into fields and the number rule.
#include <gtest/gtest.h>

#include "level/level_text.h"
#include "level_support.h"

namespace tumbrix {
namespace {

using testing::GameWithText;

// Every line the reader returns, until it reports the end.
std::vector<std::string> linesOf(std::string_view text) {
    // The copy takes the view's full length, so zero bytes inside the text reach the reader.
    GameWithText g{std::string(text)};
    g.game.openLevelRes(1);
    std::vector<std::string> lines;
    // The bound turns a reader that fails to report the end into a test failure instead of a hang.
    for (int guard = 0; guard < 100; ++guard) {
        std::string line = g.game.getOneLine();
        // The flag has to be checked after the call and before the line is kept: an empty string
        // alone does not mean the end, since a text can hold an empty line.
        if (g.game.resEnd) {
            EXPECT_EQ(line, "");
            return lines;
        }
        lines.push_back(std::move(line));
    }
    ADD_FAILURE() << "the reader never reached the end";
    return lines;
}

TEST(LevelReader, LineEnds) {
    const std::vector<std::string> three = {"1,\"A\",0", "2,10,20", "0,0,0"};
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF", "1,\"A\",0\r\n2,10,20\r\n0,0,0\r\n"},
        {"lone CR", "1,\"A\",0\r2,10,20\r0,0,0\r"},
        {"blank lines", "1,\"A\",0\r\n\r\n\r\n2,10,20\r\n\r\n0,0,0\r\n\r\n"},
        {"LF CR and runs", "1,\"A\",0\n\r2,10,20\r\r\n\n\r0,0,0\r\n"},
        {"padding after the end", std::string("1,\"A\",0\r\n2,10,20\r\n0,0,0\r\n\0\0\0", 27)},
    };
    // The last case is 9 + 9 + 7 = 25 bytes of lines plus two zero bytes, hence its length of 27.
    for (const auto& [what, text] : cases) EXPECT_EQ(linesOf(text), three) << what;
}

TEST(LevelReader, LoneLfInsideALineIsDroppedAndTheLastLineNeedsItsCr) {
    // Only CR ends a line, so the LF after the 2 vanishes and both halves join.
    EXPECT_EQ(linesOf("1,2\n,3\r\n"), std::vector<std::string>{"1,2,3"});
    EXPECT_EQ(linesOf("1,2,3\r\n4,5,6"), std::vector<std::string>{"1,2,3"});
    EXPECT_EQ(linesOf("4,5,6"), std::vector<std::string>{});
    EXPECT_EQ(linesOf(""), std::vector<std::string>{});
    // Further CR and LF bytes after a line are swallowed with its end, which is why blank lines
    // between others disappear. At the very start no line precedes them, so the first CR yields an
    // empty one.
    EXPECT_EQ(linesOf("\r\n"), std::vector<std::string>{""});
    // Padding without a line end is an unterminated line too: never returned.
    EXPECT_EQ(linesOf(std::string("0,0,0\r\n\0\0", 9)), std::vector<std::string>{"0,0,0"});
}

TEST(LevelReader, FieldsOfALine) {
    GameWithText g{
        std::string("1,\"Tutorial A: The journey begins\",1\r\n"
                    "\"Once you cought the chick, the end opens\"\r\n"
                    "17,900,\r\n"
                    "5\r\n"
                    "8,1,2,3,4\r\n")};
    Tumbrix& t = g.game;
    t.openLevelRes(1);
    // Each call moves on by one line, so the expectations below depend on their order.
    auto fields = [&] {
        t.inputLevelRes();
        return std::vector<std::string>{t.lineField1, t.lineField2, t.lineField3};
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(fields(), (V{"1", "\"Tutorial A: The journey begins\"", "1"}));
    // A line that starts with a quote stays whole despite its comma, and clears the other two
    // fields instead of keeping their old values.
    EXPECT_EQ(fields(), (V{"\"Once you cought the chick, the end opens\"", "", ""}));
    EXPECT_EQ(fields(), (V{"17", "900", ""}));
    EXPECT_EQ(fields(), (V{"5", "900", ""}));  // missing fields keep their values
    EXPECT_EQ(fields(), (V{"8", "1", "2"}));   // parts past the third are ignored
    t.inputLevelRes();                         // the end: nothing is parsed
    EXPECT_TRUE(t.resEnd);
    // Reaching the end leaves the fields of the last line in place, so callers must look at resEnd
    // first.
    EXPECT_EQ(t.lineField1, "8");
    // The first and last characters are dropped whatever they are, so a single character leaves
    // nothing.
    EXPECT_EQ(withoutQuotes(t.lineField1), "");
    EXPECT_EQ(withoutQuotes("\"Tutorial A\""), "Tutorial A");
    EXPECT_EQ(withoutQuotes("xNamey"), "Name");
    // openLevelRes starts the text over.
    t.openLevelRes(1);
    EXPECT_FALSE(t.resEnd);
    EXPECT_EQ(t.resPos, 0);
    EXPECT_EQ(fields()[0], "1");
}

TEST(LevelReader, TheNumberRule) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Spaces are skipped even between
    // digits, reading stops at the first character that does not fit, and an exponent without
    // digits is ignored.
    const std::pair<const char*, std::optional<int16_t>> cases[] = {
        {"12", 12},
        {" 12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"0.5", 0},
        {"1.5", 2},
        {"-7", -7},
        {"+7", 7},
        {"1 2", 12},
        {"- 3", -3},
        {"1e2", 100},
        {"1.5E1", 15},
        {"1e", 1},
        {"1e+", 1},
        {"2e-1", 0},
        {".5", 0},
        {".", 0},
        {"-", 0},
        {"\"5\"", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.4", 32767},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"32767.5", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", 0},
        {"0x10", 0},
        {"\t9", 9},
        {"7,8", 7},
    };
    // The range applies after rounding: 32767.4 becomes 32767 and passes, while 32767.5 would
    // become 32768 and gives nullopt.
    for (const auto& [field, value] : cases)
        EXPECT_EQ(levelNumber(field), value) << "'" << field << "'";
}

TEST(LevelReader, TheBuiltInTextsAreFound) {
    GameWithText g{std::nullopt};
    for (int16_t n : {int16_t(1), int16_t(50), int16_t(99)}) {
        g.game.openLevelRes(n);
        g.game.inputLevelRes();
        EXPECT_FALSE(g.game.resEnd) << n;
        // A refused number becomes -1 and so fails the check as well.
        EXPECT_GE(levelNumber(g.game.lineField1).value_or(-1), 0) << n;
    }
    // There is no built-in text 51, and opening it throws instead of reporting an empty text.
    EXPECT_THROW(g.game.openLevelRes(51), std::runtime_error);
}

}  // namespace
}  // namespace tumbrix
