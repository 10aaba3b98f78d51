/*
 * Converts between 24-bit BMP bytes and a Surface. Decoding checks the header fields and the pixel
 * range before it makes a surface, then copies it row by row. Encoding builds the whole file in
 * memory, and the file writer saves that in one write. In both directions, rows in the file are
 * padded to a multiple of four bytes.
 */
#include "platform/bitmap.h"

#include <fstream>

#include "platform/bytes.h"

namespace tumbrix {

namespace {

void put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::optional<Surface> decodeBitmap(std::span<const uint8_t> b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const uint32_t offset = le32(b, 10);
    const int32_t width = int32_t(le32(b, 18));
    const int32_t rawHeight = int32_t(le32(b, 22));
    if (le16(b, 28) != 24 || le32(b, 30) != 0 || width <= 0 || rawHeight == 0) return std::nullopt;
    const bool topDown = rawHeight < 0;
    const int32_t height = topDown ? -rawHeight : rawHeight;
    // A width of 5 has 15 bytes of pixels and rounds up to a stride of 16.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    // The offset is tested first, so the subtraction after it cannot wrap below zero.
    if (offset > b.size() || stride * size_t(height) > b.size() - offset) return std::nullopt;
    Surface s(width, height);
    for (int y = 0; y < height; ++y) {
        // A positive stored height means the bottom row comes first in the file: with height 3, y
        // = 0 reads stored row 2.
        const size_t line = offset + stride * size_t(topDown ? y : height - 1 - y);
        uint32_t* row = s.at(0, y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = b.data() + line + size_t(x) * 3;
            row[x] = pixelRgb(p[2], p[1], p[0]);
        }
    }
    return s;
}

std::vector<uint8_t> encodeBitmap(const Surface& s) {
    const uint32_t stride = (uint32_t(s.width()) * 3 + 3) & ~3u;
    const uint32_t size = stride * uint32_t(s.height());
    std::vector<uint8_t> b{'B', 'M'};
    b.reserve(54 + size);
    put(b, 54 + size, 4);
    put(b, 0, 4);
    put(b, 54, 4);  // pixels start after the two headers
    put(b, 40, 4);  // the classic information header
    put(b, uint32_t(s.width()), 4);
    put(b, uint32_t(s.height()), 4);
    put(b, 1, 2);
    put(b, 24, 2);
    put(b, 0, 4);  // no compression
    put(b, size, 4);
    put(b, 2835, 4);  // 72 dpi
    put(b, 2835, 4);
    put(b, 0, 4);
    put(b, 0, 4);
    for (int y = s.height() - 1; y >= 0; --y) {
        for (int x = 0; x < s.width(); ++x) put(b, s.pixel(x, y), 3);
        b.resize(b.size() + (stride - uint32_t(s.width()) * 3), 0);
    }
    return b;
}

bool writeBitmapFile(const Surface& s, const std::string& path) {
    const std::vector<uint8_t> b = encodeBitmap(s);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return bool(out);
}

}  // namespace tumbrix
