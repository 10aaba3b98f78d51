/*
 * Converts float samples to 16-bit values, tallies them and, if a path was given, streams them to
 * disk. The constructor writes a header with a data size of zero to reserve its place, append()
 * adds samples behind it, and close() writes the header again over the first, now that the count
 * is known.
 */
#include "platform/wave_out.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/bytes.h"

namespace tumbrix {

WaveOut::WaveOut(const std::string& path, int rate) : rate_(rate) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw std::runtime_error("cannot write the sound " + path);
    writeHeader();
}

WaveOut::~WaveOut() {
    close();
}

void WaveOut::writeHeader() {
    const uint32_t data = uint32_t(std::min<uint64_t>(figures_.samples * 2, 0xFFFFFFF0u));
    std::vector<uint8_t> h;
    h.insert(h.end(), {'R', 'I', 'F', 'F'});
    // The header is 44 bytes, 36 of them after this size field.
    put32(h, 36 + data);
    h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(h, 16);
    put16(h, 1);  // PCM
    put16(h, 1);  // mono
    put32(h, uint32_t(rate_));
    put32(h, uint32_t(rate_) * 2);
    put16(h, 2);
    put16(h, 16);
    h.insert(h.end(), {'d', 'a', 't', 'a'});
    put32(h, data);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), file_);
    std::fseek(file_, 0, SEEK_END);
}

void WaveOut::append(const float* samples, size_t count) {
    std::vector<uint8_t> bytes;
    bytes.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const long v = std::lround(double(samples[i]) * 32768.0);
        // 1.0 scales to 32768 and is cut to 32767, while -1.0 fits exactly as -32768.
        const int s = int(std::clamp(v, -32768L, 32767L));
        figures_.peak = std::max(figures_.peak, std::abs(s));
        figures_.fullScale += s == 32767 || s == -32768;
        put16(bytes, uint16_t(int16_t(s)));
    }
    figures_.samples += count;
    if (file_) std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

void WaveOut::close() {
    // Makes the destructor harmless after an explicit close, or when there was no path.
    if (!file_) return;
    writeHeader();
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace tumbrix
