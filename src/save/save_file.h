// levels.dat: the options, the completion flag and one record per level,
// guarded by a checksum. This module alone touches the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tumbrix {

struct LevelRecord {
    uint8_t marker = 0;  // 231 once completed
    int32_t time = 0;    // best time in ms, 0 = none
    uint8_t chicks = 0;  // most chicks eaten in one completion
};
inline constexpr uint8_t kCompletedMarker = 231;

class SaveFile {
public:
    explicit SaveFile(std::string folder);
    const std::string& path() const { return path_; }

    // Checks the checksum; a file that fails it is replaced by the defaults.
    void validateSave();
    // Renews the checksum.
    void createCRC();
    // The byte at a 1-based position, 0 past the end of the file.
    uint8_t readByte(int position);
    void writeByte(int position, uint8_t value);
    LevelRecord readRecord(int level);
    // Writes the record of a level together with the renewed checksum.
    void writeRecord(int level, const LevelRecord& record);

private:
    std::vector<uint8_t> load();
    void store(const std::vector<uint8_t>& bytes);
    std::string path_;
};

// Milliseconds as minutes:seconds.hundredths, e.g. 61234 -> "01:01.23".
std::string convertTime(int32_t ticks);

}  // namespace tumbrix
