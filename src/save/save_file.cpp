#include "save/save_file.h"

#include <fstream>
#include <iterator>

namespace tumbrix {

namespace {
constexpr int32_t kChecksumBase = 0x54424D58;  // the fixed addend of the checksum

int32_t checksum(const std::vector<uint8_t>& b) {
    uint32_t c = uint32_t(kChecksumBase);
    for (size_t i = 11; i <= b.size(); ++i) c += uint32_t(i) * (uint32_t(b[i - 1]) + 1);
    return int32_t(c);
}
void put32(std::vector<uint8_t>& b, int position, int32_t v) {
    if (b.size() < size_t(position + 3)) b.resize(size_t(position + 3), 0);
    for (int k = 0; k < 4; ++k) b[size_t(position - 1 + k)] = uint8_t(uint32_t(v) >> (8 * k));
}
int32_t get32(const std::vector<uint8_t>& b, int position) {
    if (b.size() < size_t(position + 3)) return 0;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(b[size_t(position - 1 + k)]) << (8 * k);
    return int32_t(v);
}
}  // namespace

SaveFile::SaveFile(std::string folder) : path_(std::move(folder) + "/levels.dat") {}

std::vector<uint8_t> SaveFile::load() {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SaveFile::store(const std::vector<uint8_t>& bytes) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void SaveFile::validateSave() {
    std::vector<uint8_t> b = load();
    if (checksum(b) == get32(b, 1)) return;
    b.assign(1003, 0);
    b[8] = 10;
    b[9] = 10;
    put32(b, 1000, 123456789);
    put32(b, 1, checksum(b));
    store(b);
}

void SaveFile::createCRC() {
    std::vector<uint8_t> b = load();
    put32(b, 1, checksum(b));
    store(b);
}

uint8_t SaveFile::readByte(int position) {
    const std::vector<uint8_t> b = load();
    return position >= 1 && size_t(position) <= b.size() ? b[size_t(position - 1)] : 0;
}

void SaveFile::writeByte(int position, uint8_t value) {
    std::vector<uint8_t> b = load();
    if (b.size() < size_t(position)) b.resize(size_t(position), 0);
    b[size_t(position - 1)] = value;
    store(b);
}

LevelRecord SaveFile::readRecord(int level) {
    const std::vector<uint8_t> b = load();
    const int at = level * 10 + 1;
    if (b.size() < size_t(at + 5)) return {};
    return {b[size_t(at - 1)], get32(b, at + 1), b[size_t(at + 4)]};
}

void SaveFile::writeRecord(int level, const LevelRecord& record) {
    std::vector<uint8_t> b = load();
    const int at = level * 10 + 1;
    if (b.size() < size_t(at + 5)) b.resize(size_t(at + 5), 0);
    b[size_t(at - 1)] = record.marker;
    put32(b, at + 1, record.time);
    b[size_t(at + 4)] = record.chicks;
    put32(b, 1, checksum(b));
    store(b);
}

std::string convertTime(int32_t ticks) {
    const int32_t cs = ticks / 10;
    const int32_t seconds = (cs / 100) % 60;
    const int32_t minutes = (cs / 100 - seconds) / 60;
    auto two = [](int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(minutes) + ":" + two(seconds) + "." + two(cs % 100);
}

}  // namespace tumbrix
