// Random bytes and damaged texts never crash the reader, the limit check,
// the loader or the save file check: a text is loaded or refused, a file is
// kept or reset.
#include <gtest/gtest.h>

#include "level/level_check.h"
#include "level/level_text.h"
#include "level_support.h"
#include "save/save_file.h"

namespace tumbrix {
namespace {

using testing::fixtureLevel;
using testing::GameWithText;

// Bytes biased toward the ones that matter to the format.
std::string randomText(Random& r, int length) {
    static const char kAlphabet[] = "0123456789,,,,\"\r\n\r\n-.e +abc\0";
    std::string s;
    for (int i = 0; i < length; ++i)
        s += r.below(4) == 0 ? char(r.below(256)) : kAlphabet[r.below(int(sizeof kAlphabet) - 1)];
    return s;
}

// A valid level with a few of its bytes changed, dropped or doubled.
std::string mutated(Random& r, std::string s) {
    for (int n = r.below(6) + 1; n > 0; --n) {
        const size_t at = size_t(r.below(int(s.size())));
        switch (r.below(3)) {
            case 0:
                s[at] = char(r.below(256));
                break;
            case 1:
                s.erase(at, 1);
                break;
            default:
                s.insert(at, 1, s[at]);
                break;
        }
    }
    return s;
}

TEST(LevelRobustness, RandomTextsAreReadCheckedAndLoadedOrRefused) {
    Random r(7);
    const std::string base = fixtureLevel("every_code.txt");
    GameWithText g{std::nullopt};
    Tumbrix& t = g.game;
    int loaded = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = round % 2 ? randomText(r, r.below(400)) : mutated(r, base);
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        int pos = 0;
        bool end = false;
        for (int lines = 0; !end; ++lines) {
            ASSERT_LT(lines, 1000);
            std::string f1, f2, f3;
            splitLevelLine(readLevelLine(bytes, pos, end), f1, f2, f3);
            levelNumber(f1);
            levelNumber(f2);
        }
        t.setup.levelText = text;
        try {
            t.LoadLevel(1);
            ++loaded;
            ASSERT_FALSE(checkLevelText(text));
            ASSERT_GE(t.characters[0].numObject, 1);
        } catch (const std::runtime_error&) {
            ++refused;
            ASSERT_TRUE(checkLevelText(text));
        }
    }
    EXPECT_GT(loaded, 100);
    EXPECT_GT(refused, 100);
}

TEST(LevelRobustness, RandomSaveFilesAreKeptOnlyWithAMatchingChecksum) {
    Random r(11);
    testing::TempFolder folder;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes(size_t(r.below(1200)));
        for (uint8_t& b : bytes) b = uint8_t(r.below(256));
        testing::writeBytes(folder.file("levels.dat"), bytes);
        SaveFile save(folder.str(), r);
        save.validateSave();
        const std::vector<uint8_t> after = testing::readBytes(folder.file("levels.dat"));
        ASSERT_EQ(after.size(), 1003u);
        ASSERT_EQ(after[8], 10);
        // Reads past the end of a short file and far positions give zeros.
        EXPECT_EQ(save.readRecord(99).marker, 0);
        EXPECT_EQ(save.readByte(5000), 0);
    }
}

}  // namespace
}  // namespace tumbrix
