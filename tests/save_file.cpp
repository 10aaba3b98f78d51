// levels.dat: the new file, hand edits, the options read at start-up, the
// records the game writes and reads, and a disk that refuses to write.
#include "save/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"
#include "temp_folder.h"

namespace tumbrix {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Checks levels.dat both from outside, as raw bytes on disk, and from inside, through a started
// game or a bare save object on a fresh folder. A typical test stores something, reads the file
// back, compares the stored checksum with a computed one, then starts again on the same folder to
// see what was kept. Byte positions count from 1, as in the game's own readByte, so position p is
// index p - 1 of a vector. The tests with a failing disk install a process-wide file-call hook and
// must clear it before they end.
int32_t le32(const std::vector<uint8_t>& b, int position) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(b[size_t(position - 1 + k)]) << (8 * k);
    return int32_t(v);
}

// Rewrites the whole file with one byte changed and leaves the stored checksum as it was. An edit
// inside the checked bytes therefore makes the file invalid.
void setByte(const std::string& path, int position, uint8_t value) {
    std::vector<uint8_t> b = readBytes(path);
    b[size_t(position - 1)] = value;
    writeBytes(path, b);
}

// The game started on the headless platform with its save file in a fresh folder.
class StartedGame {
  public:
    StartedGame() : StartedGame(std::make_shared<TempFolder>()) {}
    // Taking the folder as a shared pointer lets a test keep it or start on one already holding a
    // file.
    explicit StartedGame(std::shared_ptr<TempFolder> f) : folder(std::move(f)) { restart(); }

    // Only the platform and the game are made anew. The folder stays, so whatever the second start
    // knows comes from levels.dat.
    void restart() {
        HeadlessOptions o;
        o.withMixer = false;
        platform = std::make_unique<HeadlessPlatform>(o);
        game.reset();
        game = std::make_unique<Tumbrix>(*platform, GameSetup{folder->str(), std::nullopt});
        game->startUp();
    }
    std::string file() const { return folder->file("levels.dat"); }

    // Members are destroyed in reverse order: the game first, then the platform it was given, and
    // last the folder.
    std::shared_ptr<TempFolder> folder;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<Tumbrix> game;
};

TEST(SaveFile, FirstStartCreatesTheDefaultFile) {
    StartedGame g;
    const std::vector<uint8_t> b = readBytes(g.file());
    // An ASSERT, because le32 and the loop below index the vector without a bounds check.
    ASSERT_EQ(b.size(), 1003u);
    EXPECT_EQ(le32(b, 1), saveChecksum(b));
    EXPECT_GE(le32(b, 1000), 0);  // the filler
    // Stops before the filler, whose four bytes take positions 1000 to 1003. Of the rest only the
    // two volumes, at 9 and 10, are not zero.
    for (int position = 5; position < 1000; ++position) {
        const int expected = position == 9 || position == 10 ? 10 : 0;
        EXPECT_EQ(b[size_t(position - 1)], expected) << "position " << position;
    }
    EXPECT_FALSE(g.game->numpadKeys);
    EXPECT_FALSE(g.game->gameWon);
    EXPECT_FALSE(g.game->reverseMode);
    EXPECT_EQ(g.game->sfxVolume, 10);
    EXPECT_EQ(g.game->musicVolume, 10);
    EXPECT_EQ(g.game->firstUnfinishedLevel(), 1);
}

TEST(SaveFile, TheChecksumAddendIsNotZeroSoAnEmptyFileFails) {
    EXPECT_NE(saveChecksum(std::vector<uint8_t>{}), 0);
    // Ten zero bytes carry a stored checksum of 0. If the computed one were 0 too, such a file
    // would pass as valid.
    EXPECT_NE(saveChecksum(std::vector<uint8_t>(10, 0)), 0);
}

// Each row: bytes changed by hand between two starts, whether the file is
// then reset, and the options the second start reads.
struct HandEdit {
    const char* what;
    // Pairs of position, counted from 1, and new value.
    std::vector<std::pair<int, uint8_t>> bytes;
    bool resets;
    // From here on, the options expected after the second start, not the ones written.
    bool numpad, won, reverse;
    int sfx, music;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failures instead
// of its raw contents.
void PrintTo(const HandEdit& e, std::ostream* os) {
    *os << e.what;
}

class HandEdits : public ::testing::TestWithParam<HandEdit> {};

TEST_P(HandEdits, AreHonouredOrResetTheFile) {
    const HandEdit& e = GetParam();
    StartedGame g;
    g.game->levelTime = 50000;
    g.game->chicksEaten = 3;
    g.game->storeLevelRecord(1);  // progress that a reset would lose
    // All edits of a row land before the restart, so the game sees them together.
    for (const auto& [position, value] : e.bytes) setByte(g.file(), position, value);
    g.restart();
    const std::vector<uint8_t> b = readBytes(g.file());
    // Holds for both outcomes: a kept file still matches, and a reset one was written with a new
    // checksum.
    EXPECT_EQ(le32(b, 1), saveChecksum(b));
    // Level 1's marker tells the outcomes apart: it survives in a kept file and is gone after a
    // reset.
    EXPECT_EQ(g.game->save.readRecord(1).marker == kCompletedMarker, !e.resets);
    EXPECT_EQ(g.game->numpadKeys != 0, e.numpad);
    EXPECT_EQ(g.game->gameWon != 0, e.won);
    EXPECT_EQ(g.game->reverseMode != 0, e.reverse);
    EXPECT_EQ(g.game->sfxVolume, e.sfx);
    EXPECT_EQ(g.game->musicVolume, e.music);
}

// Edits at positions 5 to 10 keep the file; those in the checksum, a record or the filler reset
// it. Odd option values fall back one by one: keypad 2 counts as off, volume 200 becomes 10, and
// reverse (123 at 8) counts only together with won (56 at 7).
INSTANTIATE_TEST_SUITE_P(
    SaveFile, HandEdits,
    ::testing::Values(
        HandEdit{"record marker", {{11, 0}}, true, false, false, false, 10, 10},
        HandEdit{"record time", {{13, 7}}, true, false, false, false, 10, 10},
        HandEdit{"unused record byte", {{17, 1}}, true, false, false, false, 10, 10},
        HandEdit{"filler", {{1002, 99}}, true, false, false, false, 10, 10},
        HandEdit{"checksum", {{2, 1}}, true, false, false, false, 10, 10},
        HandEdit{"keypad", {{6, 1}}, false, true, false, false, 10, 10},
        HandEdit{"keys 2 are arrows", {{6, 2}}, false, false, false, false, 10, 10},
        HandEdit{"unused byte 5", {{5, 77}}, false, false, false, false, 10, 10},
        HandEdit{"reverse without won", {{8, 123}}, false, false, false, false, 10, 10},
        HandEdit{"won without reverse", {{7, 56}}, false, false, true, false, 10, 10},
        HandEdit{"won and reverse", {{7, 56}, {8, 123}}, false, false, true, true, 10, 10},
        HandEdit{"loud effects", {{9, 200}}, false, false, false, false, 10, 10},
        HandEdit{"quiet music", {{9, 3}, {10, 0}}, false, false, false, false, 3, 0}),
    [](const auto& test) {
        std::string name = test.param.what;
        // Test names may hold only letters, digits and underscores, so "unused byte 5" becomes
        // unused_byte_5. The cast matters because isalnum is undefined for negative values.
        for (char& c : name) c = std::isalnum(uint8_t(c)) ? c : '_';
        return name;
    });

TEST(SaveFile, DamagedFilesAreReplacedByTheDefaults) {
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                           // empty
        {1, 2, 3},                    // shorter than a checksum
        std::vector<uint8_t>(10, 0),  // options only
        std::vector<uint8_t>(1003, 0xFF),
    };
    for (const std::vector<uint8_t>& bytes : damaged) {
        TempFolder folder;
        writeBytes(folder.file("levels.dat"), bytes);
        Random random;
        SaveFile save(folder.str(), random);
        save.validateSave();
        const std::vector<uint8_t> b = readBytes(folder.file("levels.dat"));
        ASSERT_EQ(b.size(), 1003u) << bytes.size() << " bytes";
        EXPECT_EQ(le32(b, 1), saveChecksum(b));
        // Index 8 is position 9, the effects volume. The 0xFF case already has 1003 bytes, so its
        // change from 255 to 10 here shows that it was replaced.
        EXPECT_EQ(b[8], 10);
    }
}

TEST(SaveFile, ALongerFileWithAMatchingChecksumIsKept) {
    TempFolder folder;
    std::vector<uint8_t> b(2000, 0);
    // Lies beyond the 1003 bytes of a new file, so cutting the file to that length would lose it.
    b[1500] = 42;
    // Taken while the first four bytes are still zero. It stays right after they are filled in
    // because the checksum does not cover its own place.
    const int32_t c = saveChecksum(b);
    for (int k = 0; k < 4; ++k) b[size_t(k)] = uint8_t(uint32_t(c) >> (8 * k));
    writeBytes(folder.file("levels.dat"), b);
    Random random;
    SaveFile save(folder.str(), random);
    save.validateSave();
    EXPECT_EQ(readBytes(folder.file("levels.dat")), b);
}

TEST(SaveFile, RecordsArePackedInSixBytesAtTenNPlusOne) {
    TempFolder folder;
    Random random;
    SaveFile save(folder.str(), random);
    save.validateSave();
    // Four different time bytes make their order visible: 0x01020304 must be stored as 4, 3, 2, 1.
    save.writeRecord(7, {kCompletedMarker, 0x01020304, 92});
    const std::vector<uint8_t> b = readBytes(folder.file("levels.dat"));
    // Level 7 starts at position 10 * 7 + 1 = 71, index 70. Marker, time and chicks take six
    // bytes, and the last four of the ten stay zero.
    const std::vector<uint8_t> record(b.begin() + 70, b.begin() + 80);
    EXPECT_EQ(record, (std::vector<uint8_t>{231, 4, 3, 2, 1, 92, 0, 0, 0, 0}));
    EXPECT_EQ(le32(b, 1), saveChecksum(b));
    const LevelRecord r = save.readRecord(7);
    EXPECT_EQ(r.marker, kCompletedMarker);
    EXPECT_EQ(r.time, 0x01020304);
    EXPECT_EQ(r.chicks, 92);
}

TEST(SaveFile, OptionBytesLieOutsideTheChecksum) {
    StartedGame g;
    g.game->numpadKeys = kTrue;
    g.game->reverseMode = kTrue;
    g.game->sfxVolume = 4;
    g.game->musicVolume = 6;
    g.game->saveOptions();
    // Needed for the reverse check after the restart, since the reverse byte is ignored unless the
    // won byte is set.
    g.game->markGameWon();
    const std::vector<uint8_t> b = readBytes(g.file());
    // Positions 6 to 10: keypad, won, reverse, effects volume, music volume.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 5, b.begin() + 10),
              (std::vector<uint8_t>{1, 56, 123, 4, 6}));
    EXPECT_EQ(le32(b, 1), saveChecksum(b));
    g.restart();
    EXPECT_TRUE(g.game->numpadKeys);
    EXPECT_TRUE(g.game->gameWon);
    EXPECT_TRUE(g.game->reverseMode);
    EXPECT_EQ(g.game->sfxVolume, 4);
    EXPECT_EQ(g.game->musicVolume, 6);
}

// The record after a completed level: the best (lowest) time and the most
// chicks, where 0 as the old time means none was stored.
TEST(SaveFile, ACompletedLevelKeepsItsBestTimeAndMostChicks) {
    struct Case {
        // The first four fields are put into the game; time and chicks are what the record must
        // then hold.
        int32_t bestTime, levelTime;
        int16_t bestChicks, chicksEaten;
        int32_t time;
        int chicks;
    };
    const Case cases[] = {
        {0, 42000, 0, 3, 42000, 3},      // first completion
        {30000, 42000, 5, 3, 30000, 5},  // slower, fewer chicks
        {50000, 42000, 2, 3, 42000, 3},  // faster, more chicks
        {42000, 42000, 3, 3, 42000, 3},
        {0, 1000, 0, 300, 1000, 255},  // the chick count is one byte
    };
    for (const Case& c : cases) {
        StartedGame g;
        // The old best comes from the game's fields, not from the file: level 12 has no record
        // here, yet 30000 must win over 42000. In the last case 300 chicks stop at 255 rather than
        // wrapping to 44.
        g.game->bestTime = c.bestTime;
        g.game->levelTime = c.levelTime;
        g.game->bestChicks = c.bestChicks;
        g.game->chicksEaten = c.chicksEaten;
        g.game->storeLevelRecord(12);
        const LevelRecord r = g.game->save.readRecord(12);
        EXPECT_EQ(r.marker, kCompletedMarker);
        EXPECT_EQ(r.time, c.time) << c.bestTime << " " << c.levelTime;
        EXPECT_EQ(r.chicks, c.chicks);
    }
}

TEST(SaveFile, TheMenuOpensAtTheFirstUnfinishedLevel) {
    struct Case {
        std::vector<int> completed;
        int first;
    };
    std::vector<int> all(50);
    for (int i = 0; i < 50; ++i) all[size_t(i)] = i + 1;
    // A gap counts before later levels, so 1, 2, 4, 5 gives 3. With all 50 done the answer stays
    // at 50, not 51.
    const Case cases[] = {
        {{}, 1}, {{1, 2, 3, 4, 5, 6, 7}, 8}, {{1, 2, 4, 5}, 3}, {{5}, 1}, {all, 50}};
    for (const Case& c : cases) {
        StartedGame g;
        for (int level : c.completed) g.game->save.writeRecord(level, {kCompletedMarker, 1000, 2});
        EXPECT_EQ(g.game->firstUnfinishedLevel(), c.first);
    }
}

TEST(SaveFile, TheTitleScreenAddsUpTheChicksOfCompletedLevels) {
    StartedGame g;
    g.game->save.writeRecord(1, {kCompletedMarker, 1000, 4});
    g.game->save.writeRecord(2, {kCompletedMarker, 1000, 250});
    g.game->save.writeRecord(3, {0, 1000, 9});  // not completed: not counted
    g.game->save.writeRecord(50, {kCompletedMarker, 1000, 1});
    // 4 + 250 + 1; counting level 3 as well would give 264.
    EXPECT_EQ(g.game->chicksEatenSoFar(), 255);
}

TEST(SaveFile, ConvertTime) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "00:00.00"},     {9, "00:00.00"},     {999, "00:00.99"},      {59999, "00:59.99"},
        {60000, "01:00.00"}, {61234, "01:01.23"}, {6000000, "100:00.00"}, {3599990, "59:59.99"},
    };
    // Hundredths are cut, not rounded: 999 ms gives .99 and 61234 ms gives 01:01.23. Minutes run
    // on past two digits instead of turning into hours.
    for (const auto& [ms, text] : cases) EXPECT_EQ(convertTime(ms), text) << ms;
}

// A disk that refuses every write: the old file stays byte for byte, the
// game goes on with the new record in memory, and saves everything once
// the disk takes writes again.
TEST(SaveFile, ARefusedWriteKeepsTheOldFileAndTheGameGoingOn) {
    TempFolder folder;
    Random random;
    SaveFile save(folder.str(), random);
    save.validateSave();
    save.writeRecord(1, {kCompletedMarker, 1111, 1});
    const std::vector<uint8_t> before = readBytes(folder.file("levels.dat"));

    for (const std::string refused : {"open", "write", "fsync", "close", "rename"}) {
        // Each round is a fresh session, which reads the disk again.
        SaveFile session(folder.str(), random);
        // The reads of the file are allowed; only the writing path fails.
        int opens = 0;
        // The hook returns true to let a call through and false to make it fail. The session reads
        // the file only inside writeRecord, so the first open is that read and the second belongs
        // to the write.
        setFileCallHook([&](std::string_view call) {
            if (call == "open" && ++opens == 1) return true;
            return call != refused;
        });
        session.writeRecord(2, {kCompletedMarker, 2222, 2});
        setFileCallHook({});
        EXPECT_EQ(readBytes(folder.file("levels.dat")), before) << refused;
        EXPECT_TRUE(session.unsavedReason()) << refused;
        // Answered from the session's memory, as the disk still holds the old file.
        EXPECT_EQ(session.readRecord(2).time, 2222) << refused;
        // One entry means levels.dat alone.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.str()), {}), 1)
            << "a temporary file was left behind when " << refused << " failed";
    }

    setFileCallHook([](std::string_view call) { return call != "rename"; });
    save.writeRecord(2, {kCompletedMarker, 2222, 2});
    setFileCallHook({});
    // This write carries record 2 along, which was refused just before, and so clears the unsaved
    // reason.
    save.writeRecord(3, {kCompletedMarker, 3333, 3});
    EXPECT_FALSE(save.unsavedReason());
    SaveFile fresh(folder.str(), random);
    fresh.validateSave();
    EXPECT_EQ(fresh.readRecord(1).time, 1111);
    EXPECT_EQ(fresh.readRecord(2).time, 2222);
    EXPECT_EQ(fresh.readRecord(3).time, 3333);
}

TEST(SaveFile, AFolderThatCannotBeWrittenStillGivesTheDefaults) {
    TempFolder folder;
    Random random;
    // The parent folder does not exist either, so the file cannot be created there.
    SaveFile save(folder.file("missing/folder"), random);
    save.validateSave();
    EXPECT_TRUE(save.unsavedReason());
    EXPECT_EQ(save.readByte(9), 10);
    EXPECT_EQ(save.readByte(10), 10);
    save.validateSave();  // the unsaved defaults are valid: no second reset
    EXPECT_EQ(save.readRecord(1).marker, 0);
}

TEST(SaveFile, AFileThatCannotBeReadIsNotReset) {
    TempFolder folder;
    Random random;
    SaveFile save(folder.str(), random);
    save.validateSave();
    save.writeRecord(1, {kCompletedMarker, 1111, 1});
    const std::vector<uint8_t> before = readBytes(folder.file("levels.dat"));
    setFileCallHook([](std::string_view call) { return call != "read"; });
    SaveFile next(folder.str(), random);  // a later session, reading the file afresh
    // A read error must not pass for a damaged file, or the reset would overwrite good progress
    // with defaults. EXPECT_THROW lets the test go on after a failure, so the hook is still
    // cleared.
    EXPECT_THROW(next.validateSave(), std::runtime_error);
    setFileCallHook({});
    EXPECT_EQ(readBytes(folder.file("levels.dat")), before);
}

}  // namespace
}  // namespace tumbrix
