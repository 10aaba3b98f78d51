// levels.dat where something else lies: a symbolic link, a FIFO, a device,
// a folder, a huge file; and a save folder whose disk is full or read-only.
// The game never writes outside its save folder, never hangs or fills the
// memory on a strange file, and tells the player when progress is not saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "save/save_file.h"
#include "shell/tumbrix.h"
#include "temp_folder.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// A valid save file holding level 3's record.
std::vector<uint8_t> fileWithLevel3(const std::string& folder) {
    fs::create_directories(folder);
    Random random;
    SaveFile save(folder, random);
    save.validateSave();
    save.writeRecord(3, {kCompletedMarker, 3333, 3});
    return readBytes(folder + "/levels.dat");
}

// levels.dat as a link to a file outside the save folder. Whatever the link
// points to stays byte for byte; the first change turns levels.dat into a
// file of its own, which keeps what was read through the link.
TEST(SaveHostileFiles, ALinkIsReplacedAndItsTargetLeftAlone) {
    struct Case {
        const char* name;
        std::vector<uint8_t> target;  // empty: the link dangles
        bool keepsLevel3;
    };
    TempFolder elsewhere;
    const std::vector<uint8_t> valid = fileWithLevel3(elsewhere.file("made"));
    const std::string text = "not a save file, but somebody's precious notes\n";
    const Case cases[] = {
        {"valid save file", valid, true},
        {"foreign file", std::vector<uint8_t>(text.begin(), text.end()), false},
        {"dangling", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder, outside;
        const std::string target = outside.file("target");
        if (!c.target.empty()) writeBytes(target, c.target);
        fs::create_symlink(target, folder.file("levels.dat"));

        Random random;
        SaveFile save(folder.str(), random);
        save.validateSave();
        EXPECT_EQ(save.readRecord(3).time, c.keepsLevel3 ? 3333 : 0);
        save.writeRecord(4, {kCompletedMarker, 4444, 4});

        EXPECT_FALSE(fs::is_symlink(folder.file("levels.dat")));
        if (c.target.empty())
            EXPECT_FALSE(fs::exists(target));
        else
            EXPECT_EQ(readBytes(target), c.target);
        SaveFile later(folder.str(), random);
        later.validateSave();
        EXPECT_EQ(later.readRecord(4).time, 4444);
        EXPECT_EQ(later.readRecord(3).time, c.keepsLevel3 ? 3333 : 0);
    }
}

// Things that are no save file: the game stops with a message naming the
// fault, at once (a FIFO without a writer would block an ordinary open, a
// device never ends), and leaves them as they are.
TEST(SaveHostileFiles, NoRegularFileOrAHugeOneIsRefusedUntouched) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* message;
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
         "is not a regular file"},
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "is not a regular file"},
        {"10 MB with a valid checksum",
         [](const std::string& p) {
             std::vector<uint8_t> b(10 << 20, 7);
             const int32_t c = saveChecksum(b);
             std::memcpy(b.data(), &c, 4);
             writeBytes(p, b);
         },
         "is larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("levels.dat");
        c.make(path);
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);

        Random random;
        SaveFile save(folder.str(), random);
        try {
            save.validateSave();
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.str()), {}), 1);
    }
}

// The menus ask for a record or a byte some fifty times a screen: the file
// is read from the disk once, and every change is written through.
TEST(SaveHostileFiles, TheFileIsReadOnceAndWrittenThrough) {
    TempFolder folder;
    fileWithLevel3(folder.str());
    // A long file with a valid checksum, as large as a save file may be.
    std::vector<uint8_t> b = readBytes(folder.file("levels.dat"));
    b.resize(SaveFile::kMaxFileSize, 1);
    const int32_t c = saveChecksum(b);
    std::memcpy(b.data(), &c, 4);
    writeBytes(folder.file("levels.dat"), b);

    int reads = 0;
    setFileCallHook([&](std::string_view call) {
        reads += call == "read";
        return true;
    });
    Random random;
    SaveFile save(folder.str(), random);
    for (int screen = 0; screen < 10; ++screen) {
        save.validateSave();
        for (int level = 1; level <= 50; ++level) save.readRecord(level);
        save.readByte(SaveFile::kSfxByte);
    }
    const int firstReads = reads;
    save.writeRecord(5, {kCompletedMarker, 5555, 5});
    EXPECT_EQ(save.readRecord(5).time, 5555);
    setFileCallHook({});
    EXPECT_EQ(reads, firstReads) << "a change or a read went back to the disk";
    EXPECT_LE(firstReads, int(SaveFile::kMaxFileSize / 4096) + 1);
    EXPECT_EQ(save.readRecord(3).time, 3333);
    EXPECT_EQ(SaveFile(folder.str(), random).readRecord(5).time, 5555);
}

// A save folder on a disk that can be made full or read-only: a small tmpfs
// of its own where this process may mount one, else the file-call hook
// failing the calls as such a disk would.
class TroubledDisk {
  public:
    TroubledDisk() : dir_(folder_.file("disk")) {
        fs::create_directory(dir_);
        mounted_ = ::mount("tumbrix-test", dir_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TroubledDisk() {
        setFileCallHook({});
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    const std::string& dir() const { return dir_; }
    bool real() const { return mounted_; }

    void fill() {
        if (!mounted_) {
            setFileCallHook([](std::string_view call) {
                if (call != "write") return true;
                errno = ENOSPC;
                return false;
            });
            return;
        }
        std::ofstream filler(dir_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), std::streamsize(block.size()))) {
        }
    }
    void makeReadOnly() {
        if (!mounted_) {
            setFileCallHook([](std::string_view call) {
                if (call != "open") return true;
                errno = EROFS;
                return false;
            });
            return;
        }
        ASSERT_EQ(::mount("tumbrix-test", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr),
                  0)
            << std::strerror(errno);
    }
    void recover() {
        setFileCallHook({});
        if (!mounted_) return;
        ::mount("tumbrix-test", dir_.c_str(), "tmpfs", MS_REMOUNT, "size=64k");
        fs::remove(dir_ + "/filler");
    }

  private:
    TempFolder folder_;
    std::string dir_;
    bool mounted_ = false;
};

// Progress made while the disk refuses it is told over the frame, once per
// reason, and nothing of it is lost once the disk takes writes again.
TEST(SaveHostileFiles, AFullOrReadOnlyDiskIsToldAndNothingLost) {
    struct Case {
        const char* name;
        void (TroubledDisk::*trouble)();
        const char* notice;
    };
    const Case cases[] = {
        {"full", &TroubledDisk::fill, "Progress not saved: disk full"},
        {"read-only", &TroubledDisk::makeReadOnly, "Progress not saved: read-only disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TroubledDisk disk;
        if (!disk.real()) std::cerr << "no tmpfs could be mounted: the file-call hook plays it\n";
        HeadlessOptions options;
        options.withMixer = false;
        HeadlessPlatform platform(options);
        Tumbrix game(platform, GameSetup{disk.dir(), std::nullopt});
        game.startUp();
        game.save.writeRecord(1, {kCompletedMarker, 1111, 1});
        const std::vector<uint8_t> saved = readBytes(disk.dir() + "/levels.dat");
        EXPECT_TRUE(platform.overlay().notice().empty());

        (disk.*c.trouble)();
        game.save.writeRecord(2, {kCompletedMarker, 2222, 2});
        EXPECT_EQ(platform.overlay().notice(), c.notice);
        EXPECT_TRUE(platform.overlay().active(platform.ticks() + 2900));
        EXPECT_FALSE(platform.overlay().active(platform.ticks() + 3100));
        // The same reason again is not told again.
        platform.showNotice("-", 1000);
        game.sfxVolume = 3;
        game.saveOptions();
        EXPECT_EQ(platform.overlay().notice(), "-");
        EXPECT_EQ(readBytes(disk.dir() + "/levels.dat"), saved);

        disk.recover();
        game.save.writeRecord(3, {kCompletedMarker, 3333, 3});
        EXPECT_FALSE(game.save.unsavedReason());
        Random random;
        SaveFile later(disk.dir(), random);
        later.validateSave();
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(later.readRecord(level).time, 1111 * level) << level;
        EXPECT_EQ(later.readByte(SaveFile::kSfxByte), 3);
        EXPECT_EQ(std::distance(fs::directory_iterator(disk.dir()), {}), 1)
            << "something beside levels.dat was left";
    }
}

}  // namespace
}  // namespace tumbrix
