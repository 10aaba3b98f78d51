// levels.dat: the options, the completion flag and one record per level,
// guarded by a checksum. This module alone touches the file.
//
// The file, 1-based byte positions, numbers little-endian:
//    1-4     checksum over positions 11 to the end
//    5       unused
//    6       movement keys: 1 numeric keypad, else arrows
//    7       56 once every level is completed and the win screen was seen
//    8       123 reverse mode on (honoured only with 56 at 7)
//    9, 10   effect and music volume, 0 to 10
//    10n+1 .. 10n+6   the record of level n (1..50): marker, time, chicks
//    1000-1003        a random filler written with a new file
//
// The file is read once, on first use, and kept in memory; every change is
// one atomic replacement of the whole file (record and checksum together),
// so a crash never leaves a file whose checksum fails and whose reset would
// wipe the progress. When the disk refuses a write the file keeps its old
// contents and the game goes on: the session keeps the unsaved bytes in
// memory and they go out with the next change the disk takes.
//
// levels.dat may be a symbolic link: it is read through, but the first
// change replaces the link itself with a file of its own, so the game never
// writes anywhere but its save folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/random.h"

namespace tumbrix {

struct LevelRecord {
    uint8_t marker = 0;  // 231 once completed
    int32_t time = 0;    // best time in ms, 0 = none
    uint8_t chicks = 0;  // most chicks eaten in one completion
};
inline constexpr uint8_t kCompletedMarker = 231;

class SaveFile {
  public:
    static constexpr int kKeysByte = 6, kWonByte = 7, kReverseByte = 8, kSfxByte = 9,
                         kMusicByte = 10;
    static constexpr uint8_t kNumpadKeys = 1, kGameWon = 56, kReverseOn = 123;
    static constexpr int kNewFileSize = 1003;
    // Larger than any file the game writes, small enough to read at once:
    // a larger file is refused rather than read or reset.
    static constexpr size_t kMaxFileSize = 65536;

    // `random` supplies the filler of a new file.
    SaveFile(std::string folder, Random& random);
    const std::string& path() const { return path_; }

    // Checks the checksum; a file that fails it (a missing or empty one
    // too) is replaced by the defaults: arrow keys, not won, reverse mode
    // off, both volumes 10, no level completed.
    void validateSave();
    // Renews the checksum.
    void createCRC();
    // The byte at a 1-based position, 0 past the end of the file.
    uint8_t readByte(int position);
    // Positions 5 to 10 lie outside the checksum, which stays as it is.
    void writeByte(int position, uint8_t value);
    // The settings page's four bytes (6, 8, 9, 10) in one write.
    void writeOptions(bool numpadKeys, bool reverseMode, uint8_t sfxVolume, uint8_t musicVolume);
    LevelRecord readRecord(int level);
    // Writes the record of a level together with the renewed checksum.
    void writeRecord(int level, const LevelRecord& record);

    // Why the last change could not be written, while it is still unsaved.
    const std::optional<std::string>& unsavedReason() const { return unsavedReason_; }
    // Called with a short reason ("disk full") when a change cannot be
    // written, again only when the reason differs from the last one told.
    std::function<void(const std::string& reason)> onUnsaved;

  private:
    const std::vector<uint8_t>& current();
    void commit(std::vector<uint8_t> bytes);
    std::vector<uint8_t> defaults();

    std::string path_;
    Random& random_;
    // The file as this session knows it: read once, then changed here.
    std::optional<std::vector<uint8_t>> bytes_;
    std::optional<std::string> unsavedReason_;
    std::string toldReason_;
    bool warned_ = false;
};

// The checksum of a file's bytes: a fixed non-zero addend plus, for every
// position from 11 on, the position times (byte + 1), in 32-bit arithmetic.
int32_t saveChecksum(std::span<const uint8_t> bytes);

// Milliseconds as minutes:seconds.hundredths, e.g. 61234 -> "01:01.23".
std::string convertTime(int32_t ticks);

}  // namespace tumbrix
