// What the game keeps in levels.dat, asked for and stored through `save`:
// the options, the records of the levels and the completion flag.
#include <algorithm>

#include "base/level_count.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {
constexpr int kMaxVolume = 10;
}  // namespace

// Call validateSave first, as startUp does: readByte does no checksum test, and a missing file
// would give volume 0 instead of the default 10.
void Tumbrix::readOptions() {
    numpadKeys = save.readByte(SaveFile::kKeysByte) == SaveFile::kNumpadKeys ? kTrue : kFalse;
    gameWon = save.readByte(SaveFile::kWonByte) == SaveFile::kGameWon ? kTrue : kFalse;
    // gameWon must be set by now: 123 at position 8 counts for nothing unless position 7 held 56.
    reverseMode =
        gameWon && save.readByte(SaveFile::kReverseByte) == SaveFile::kReverseOn ? kTrue : kFalse;
    // The volume bytes lie outside the checksum, so a stored 200 passes validation and is cut to
    // 10 here.
    sfxVolume = int16_t(std::min<int>(save.readByte(SaveFile::kSfxByte), kMaxVolume));
    musicVolume = int16_t(std::min<int>(save.readByte(SaveFile::kMusicByte), kMaxVolume));
}

void Tumbrix::saveOptions() {
    save.writeOptions(numpadKeys != kFalse, reverseMode != kFalse, uint8_t(sfxVolume),
                      uint8_t(musicVolume));
}

int16_t Tumbrix::firstUnfinishedLevel() {
    validateSave();
    // Stops at the first gap: with levels 1, 2 and 4 completed it gives 3. With all completed k
    // ends one past the last level, hence the min.
    int16_t k = 1;
    while (k <= kLevelCount && save.readRecord(k).marker == kCompletedMarker) ++k;
    return std::min<int16_t>(k, kLevelCount);
}

int32_t Tumbrix::chicksEatenSoFar() {
    validateSave();
    int32_t total = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelRecord r = save.readRecord(level);
        if (r.marker == kCompletedMarker) total += r.chicks;
    }
    return total;
}

void Tumbrix::storeLevelRecord(int16_t level) {
    validateSave();
    // bestTime and bestChicks keep their old values, because stepResultSequence compares
    // levelRecord with them to announce a new best.
    levelRecord.marker = kCompletedMarker;
    levelRecord.chicks = uint8_t(std::clamp<int>(std::max<int>(chicksEaten, bestChicks), 0, 255));
    // A bestTime of 0 means no earlier completion, so levelTime is taken; otherwise the shorter
    // time wins.
    levelRecord.time = bestTime > 0 && bestTime < levelTime ? bestTime : levelTime;
    save.writeRecord(level, levelRecord);
}

void Tumbrix::markGameWon() {
    gameWon = kTrue;
    save.writeByte(SaveFile::kWonByte, SaveFile::kGameWon);
}

}  // namespace tumbrix
