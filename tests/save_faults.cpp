// Saving survives being cut short. Every change of levels.dat is stopped at
// each of its system calls in turn, as by a crash, or has that one call
// fail, as on a full disk; and a saving process is killed at random moments
// hundreds of times. Afterwards the file is always valid and holds every
// record that was reported saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/files.h"
#include "save/save_file.h"
#include "temp_folder.h"

namespace tumbrix {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

struct Crash {};

bool valid(const std::vector<uint8_t>& b) {
    if (b.size() < 4) return false;
    uint32_t stored = 0;
    for (int k = 0; k < 4; ++k) stored |= uint32_t(b[size_t(k)]) << (8 * k);
    return int32_t(stored) == saveChecksum(b);
}

// Removes what a stopped save leaves beside the file: its temporary.
int removeTemporaries(const TempFolder& folder) {
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.str()))
        if (entry.path().filename() != "levels.dat")
            removed += std::filesystem::remove(entry.path());
    return removed;
}

// One change of the file, made by a fresh session as the game would.
struct Change {
    const char* name;
    std::function<void(SaveFile&)> apply;
};

const Change kChanges[] = {
    {"record",
     [](SaveFile& s) {
         s.writeRecord(9, {kCompletedMarker, 9999, 9});
     }},
    {"options", [](SaveFile& s) { s.writeOptions(true, false, 3, 4); }},
    {"won", [](SaveFile& s) { s.writeByte(7, 56); }},
    {"checksum", [](SaveFile& s) { s.createCRC(); }},
};

// A valid file holding the records of levels 1 to 8.
std::vector<uint8_t> savedProgress(const TempFolder& folder) {
    Random random;
    SaveFile save(folder.str(), random);
    save.validateSave();
    for (int level = 1; level <= 8; ++level)
        save.writeRecord(level, {kCompletedMarker, level * 1000, 3});
    return readBytes(folder.file("levels.dat"));
}

int callsOf(const TempFolder& folder, const std::vector<uint8_t>& start, const Change& change) {
    writeBytes(folder.file("levels.dat"), start);
    int calls = 0;
    Random random;
    SaveFile save(folder.str(), random);
    setFileCallHook([&](std::string_view) { return ++calls, true; });
    change.apply(save);
    setFileCallHook({});
    return calls;
}

// Makes the change on a file holding `start`, stopping it as by a crash at
// its system call `stopAt`, and returns what is left on disk.
std::vector<uint8_t> stoppedAt(const TempFolder& folder, const std::vector<uint8_t>& start,
                               const Change& change, int stopAt) {
    writeBytes(folder.file("levels.dat"), start);
    Random random;
    SaveFile save(folder.str(), random);
    int call = 0;
    setFileCallHook([&](std::string_view) {
        if (++call == stopAt) throw Crash{};
        return true;
    });
    EXPECT_THROW(change.apply(save), Crash) << change.name << ", stopped at call " << stopAt;
    setFileCallHook({});
    removeTemporaries(folder);
    return readBytes(folder.file("levels.dat"));
}

TEST(SaveFaults, AStopAtAnySystemCallLeavesTheOldFileOrTheNewOne) {
    TempFolder folder;
    const std::vector<uint8_t> start = savedProgress(folder);
    int stops = 0;
    for (const Change& change : kChanges) {
        const int calls = callsOf(folder, start, change);
        const std::vector<uint8_t> finished = readBytes(folder.file("levels.dat"));
        ASSERT_GT(calls, 5) << change.name;
        for (int stopAt = 1; stopAt <= calls; ++stopAt, ++stops) {
            const std::vector<uint8_t> after = stoppedAt(folder, start, change, stopAt);
            EXPECT_TRUE(after == start || after == finished)
                << change.name << ", stopped at call " << stopAt;
        }
    }
    std::cout << "stopped " << stops << " changes, one at each system call\n";
}

TEST(SaveFaults, AFailingSystemCallLeavesTheOldFileAndTheNextChangeSavesAll) {
    TempFolder folder;
    const std::vector<uint8_t> start = savedProgress(folder);
    for (const Change& change : kChanges) {
        const int calls = callsOf(folder, start, change);
        const std::vector<uint8_t> finished = readBytes(folder.file("levels.dat"));
        // A failed read ends the game rather than reset the file, so only
        // the calls after reading fail here.
        const int readCalls = callsOf(folder, start, {"read", [](SaveFile& s) { s.readByte(1); }});
        for (int failAt = readCalls + 1; failAt <= calls; ++failAt) {
            writeBytes(folder.file("levels.dat"), start);
            Random random;
            SaveFile save(folder.str(), random);
            int call = 0;
            setFileCallHook([&](std::string_view) { return ++call != failAt; });
            change.apply(save);
            setFileCallHook({});
            EXPECT_EQ(removeTemporaries(folder), 0) << change.name << ", call " << failAt;
            const std::vector<uint8_t> after = readBytes(folder.file("levels.dat"));
            EXPECT_TRUE(after == start || after == finished)
                << change.name << ", failed call " << failAt;
            // The session still knows the change and saves it with the next one.
            save.writeRecord(20, {kCompletedMarker, 20000, 20});
            SaveFile fresh(folder.str(), random);
            fresh.validateSave();
            EXPECT_EQ(fresh.readRecord(8).time, 8000);
            EXPECT_EQ(fresh.readRecord(20).time, 20000);
            const std::vector<uint8_t> now = readBytes(folder.file("levels.dat"));
            EXPECT_TRUE(std::equal(finished.begin() + 4, finished.begin() + 200, now.begin() + 4))
                << change.name << ", failed call " << failAt << ": the change was lost";
        }
    }
}

TEST(SaveFaults, AResetStoppedAnywhereLeavesTheDamagedFileOrTheDefaults) {
    TempFolder folder;
    const std::vector<uint8_t> damaged(600, 7);
    const Change reset{"reset", [](SaveFile& s) { s.validateSave(); }};
    const int calls = callsOf(folder, damaged, reset);
    for (int stopAt = 1; stopAt <= calls; ++stopAt) {
        const std::vector<uint8_t> after = stoppedAt(folder, damaged, reset, stopAt);
        EXPECT_TRUE(after == damaged || (after.size() == 1003 && valid(after)))
            << "stopped at call " << stopAt;
    }
}

// A child saves records as fast as it can, reporting each one through a
// pipe once saved; the parent kills it at a random moment. Records carry a
// rising serial number as their time, so a lost record shows as a smaller
// number than the one last reported.
TEST(SaveFaults, KilledSaversNeverLoseSavedRecords) {
    constexpr int kTrials = 400;
    constexpr int kLevels = 50;
    TempFolder folder;
    std::map<int, int32_t> saved;  // level -> highest serial reported saved
    int32_t nextSerial = 1;
    int killedWhileSaving = 0;
    Random delays(20240607);

    for (int trial = 0; trial < kTrials; ++trial) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int32_t first = nextSerial;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Random random{uint32_t(first)};
            SaveFile save(folder.str(), random);
            save.validateSave();
            for (int32_t serial = first; serial < first + 100000; ++serial) {
                save.writeRecord(serial % kLevels + 1, {kCompletedMarker, serial, uint8_t(serial)});
                if (write(fds[1], &serial, sizeof serial) != sizeof serial) _exit(1);
            }
            _exit(0);
        }
        close(fds[1]);
        // Once the child is saving (its first record reported), let it run
        // on for a random while of up to 2 ms, then kill it.
        int32_t serial = 0, reported = 0;
        const bool started = read(fds[0], &serial, sizeof serial) == sizeof serial;
        if (started) usleep(useconds_t(delays.below(2000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (started) {
            do {
                saved[serial % kLevels + 1] = serial;
                reported = serial;
            } while (read(fds[0], &serial, sizeof serial) == sizeof serial);
        }
        close(fds[0]);
        if (WIFSIGNALED(status) && reported) ++killedWhileSaving;
        // A record written but not yet reported may be on disk: skip past it.
        nextSerial = std::max(nextSerial, reported + 2);

        const std::vector<uint8_t> b = readBytes(folder.file("levels.dat"));
        ASSERT_TRUE(valid(b)) << "trial " << trial
                              << ": the checksum fails, the next start would reset";
        Random random;
        SaveFile check(folder.str(), random);
        for (const auto& [level, serialSaved] : saved)
            ASSERT_GE(check.readRecord(level).time, serialSaved)
                << "trial " << trial << ", level " << level;
    }
    removeTemporaries(folder);
    std::cout << killedWhileSaving << " savers killed while saving, after " << nextSerial - 1
              << " record serials\n";
    EXPECT_EQ(killedWhileSaving, kTrials);
}

}  // namespace
}  // namespace tumbrix
