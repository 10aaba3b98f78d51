// Little-endian numbers inside file bytes (bitmaps, WAVE files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tumbrix {

inline uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
inline uint16_t le16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

}  // namespace tumbrix
