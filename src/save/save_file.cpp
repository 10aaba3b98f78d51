/*
 * Keeps the save file as one byte vector in memory, loaded by the first call that needs it. Reads
 * look straight into that vector and give 0 beyond its end. Changes work on a copy, which commit
 * makes the new memory image and then writes out whole. Only validateSave compares the checksum,
 * so it has to run before the other calls' results can be relied on. Byte positions count from 1,
 * which is why indexes into the vector are one lower.
 */
#include "save/save_file.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "base/numbers.h"
#include "platform/files.h"

namespace tumbrix {

namespace {
// The checksum's fixed addend: not 0, so that an empty file fails the check.
constexpr uint32_t kChecksumBase = 0x54424D58;
constexpr double kFillerBound = 2147483647.0;
constexpr int kChecksumAt = 1;
constexpr int kFirstChecked = 11;
constexpr int kFillerAt = 1000;
constexpr int kRecordSize = 6;

int recordPosition(int level) {
    // Level 1 starts at position 11, the first checked one, and level 50 ends at 506, well below
    // the filler at 1000.
    return level * 10 + 1;
}

void grow(std::vector<uint8_t>& b, int lastPosition) {
    // Only ever lengthens the vector; the new bytes are 0, which reads as not completed in a
    // record's marker.
    if (b.size() < size_t(lastPosition)) b.resize(size_t(lastPosition), 0);
}
uint8_t byteAt(const std::vector<uint8_t>& b, int position) {
    return position >= 1 && size_t(position) <= b.size() ? b[size_t(position - 1)] : 0;
}
void put32(std::vector<uint8_t>& b, int position, int32_t v) {
    grow(b, position + 3);
    // Lowest byte first, whatever the machine's own order; shifting the unsigned value keeps
    // negative numbers well defined.
    for (int k = 0; k < 4; ++k) b[size_t(position - 1 + k)] = uint8_t(uint32_t(v) >> (8 * k));
}
int32_t get32(const std::vector<uint8_t>& b, int position) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(byteAt(b, position + k)) << (8 * k);
    return int32_t(v);
}
// The stored checksum: 0 when the file is too short to hold one.
int32_t storedChecksum(const std::vector<uint8_t>& b) {
    return b.size() < size_t(kChecksumAt + 3) ? 0 : get32(b, kChecksumAt);
}
}  // namespace

int32_t saveChecksum(std::span<const uint8_t> b) {
    // Unsigned, so that the sum wraps instead of overflowing. The + 1 lets zero bytes count too:
    // at position 11 a 0 adds 11 and a 2 adds 33, so even added trailing zeros change the sum.
    uint32_t c = kChecksumBase;
    for (size_t i = kFirstChecked; i <= b.size(); ++i) c += uint32_t(i) * (uint32_t(b[i - 1]) + 1);
    return int32_t(c);
}

SaveFile::SaveFile(std::string folder, Random& random)
    : path_(std::move(folder) + "/levels.dat"), random_(random) {}

// The bytes as the game knows them, read from the disk the first time. A
// file that exists but cannot be read (or is no save file at all: a FIFO,
// a device, something huge) ends the game rather than be reset.
const std::vector<uint8_t>& SaveFile::current() {
    // The reference shows the live bytes and a later commit changes what it refers to, so writers
    // copy before they edit.
    if (bytes_) return *bytes_;
    std::vector<uint8_t> bytes;
    std::string error;
    if (readWholeFile(path_, bytes, error, kMaxFileSize) == ReadStatus::kFailed)
        throw std::runtime_error(error);
    bytes_ = std::move(bytes);
    return *bytes_;
}

void SaveFile::commit(std::vector<uint8_t> bytes) {
    // Asked before the write, since a successful replacement removes the link.
    const bool link = isSymbolicLink(path_);
    // Memory takes the change before the disk does, so a failed write loses nothing in this
    // session and the next commit carries it along.
    bytes_ = std::move(bytes);
    std::string error, reason;
    if (replaceFile(path_, *bytes_, error, reason)) {
        if (link)
            std::cerr << "tumbrix: " << path_
                      << " was a symbolic link; it is now a file of its own, and what the link "
                         "pointed to is left as it was\n";
        unsavedReason_.reset();
        // Forgetting the reason lets the same trouble be reported again if it returns after a
        // successful write; warned_ stays set, so stderr gets its line once.
        toldReason_.clear();
        return;
    }
    if (!warned_) std::cerr << "tumbrix: progress not saved, " << error << "; the game goes on\n";
    warned_ = true;
    unsavedReason_ = error;
    if (reason != toldReason_ && onUnsaved) onUnsaved(reason);
    toldReason_ = reason;
}

std::vector<uint8_t> SaveFile::defaults() {
    // Sized once for everything it holds: growing an empty vector step by step
    // here misleads GCC 12's bounds warnings.
    std::vector<uint8_t> b(size_t(std::max(kMusicByte, kFillerAt + 3)), 0);
    b[kSfxByte - 1] = 10;
    b[kMusicByte - 1] = 10;
    // The filler lies in the checked range, so it has to be in place before the checksum is taken.
    put32(b, kFillerAt, intOf(random_.rnd() * kFillerBound));
    put32(b, kChecksumAt, saveChecksum(b));
    return b;
}

void SaveFile::validateSave() {
    const std::vector<uint8_t>& b = current();
    // A file that passes is not written at all.
    if (saveChecksum(b) == storedChecksum(b)) return;
    commit(defaults());
}

void SaveFile::createCRC() {
    std::vector<uint8_t> b = current();
    put32(b, kChecksumAt, saveChecksum(b));
    commit(std::move(b));
}

uint8_t SaveFile::readByte(int position) {
    return byteAt(current(), position);
}

void SaveFile::writeByte(int position, uint8_t value) {
    std::vector<uint8_t> b = current();
    grow(b, position);
    // The position must be 1 or more; 0 would index before the start of the vector.
    b[size_t(position - 1)] = value;
    commit(std::move(b));
}

void SaveFile::writeOptions(bool numpadKeys, bool reverseMode, uint8_t sfxVolume,
                            uint8_t musicVolume) {
    // The completion flag at position 7 lies between these bytes and keeps its value through the
    // copy.
    std::vector<uint8_t> b = current();
    grow(b, kMusicByte);
    b[kKeysByte - 1] = numpadKeys ? kNumpadKeys : 0;
    b[kReverseByte - 1] = reverseMode ? kReverseOn : 0;
    b[kSfxByte - 1] = sfxVolume;
    b[kMusicByte - 1] = musicVolume;
    commit(std::move(b));
}

LevelRecord SaveFile::readRecord(int level) {
    const std::vector<uint8_t>& b = current();
    const int at = recordPosition(level);
    // A record beyond the end of a short file comes back as all zeros, thus not completed.
    return {byteAt(b, at), get32(b, at + 1), byteAt(b, at + 5)};
}

void SaveFile::writeRecord(int level, const LevelRecord& record) {
    std::vector<uint8_t> b = current();
    const int at = recordPosition(level);
    grow(b, at + kRecordSize - 1);
    b[size_t(at - 1)] = record.marker;
    put32(b, at + 1, record.time);
    // Position at + 5 as an index: level 3 starts at 31, so its chicks are at position 36, index
    // 35.
    b[size_t(at + 4)] = record.chicks;
    // Last, once all six record bytes are final; the checksum's own four bytes are not part of the
    // sum.
    put32(b, kChecksumAt, saveChecksum(b));
    commit(std::move(b));
}

std::string convertTime(int32_t ticks) {
    const int32_t cs = intOf(ticks / 10.0);
    // 61234 ms gives 6123 hundredths: 61 whole seconds, so 1 second, 1 minute and 23 left over.
    // Minutes have no upper wrap, so an hour shows as 60:00.00.
    const int32_t seconds = (cs / 100) % 60;
    const int32_t minutes = (cs / 100 - seconds) / 60;
    auto two = [](int32_t v) {
        std::string text(v < 10 ? 1 : 0, '0');
        return text + std::to_string(v);
    };
    return two(minutes) + ":" + two(seconds) + "." + two(cs % 100);
}

}  // namespace tumbrix
