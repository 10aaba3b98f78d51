// The pictures the renderer works with: plain RGBA images, the 24-bit
// bitmaps the game loads, and the rules that turn one into the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace svgbmp {

// Straight (not premultiplied) colour with 8-bit alpha.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgba> px;
    Image() = default;
    Image(int w, int h) : width(w), height(h), px(size_t(w) * size_t(h)) {}
    Rgba& at(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
};

// The game's transparent colour.
inline constexpr Rgba kKey{128, 128, 128, 255};
inline bool isKey(const Rgba& c) {
    return c.r == 128 && c.g == 128 && c.b == 128;
}

// A keyed picture: pixels at least half covered keep their own colour, fully
// opaque; the rest become the key; a real colour equal to the key is nudged
// off it so it does not punch a hole.
Image applyKey(const Image& rendered);
// A background: every pixel opaque (anything uncovered counts as black).
Image flatten(const Image& rendered);

// 24-bit bottom-up Windows bitmaps.
bool writeBitmap(const std::string& path, const Image& img);
std::optional<Image> readBitmap(const std::string& path);

bool writePng(const std::string& path, const Image& img);

}  // namespace svgbmp
