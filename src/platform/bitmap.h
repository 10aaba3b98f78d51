// 24-bit uncompressed Windows bitmaps, the format every picture of the game
// is stored in: read by the game, written by the build's tools.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace tumbrix {

// A bitmap (bottom-up or top-down) as a surface; nothing for any other format.
std::optional<Surface> decodeBitmap(std::span<const uint8_t> bytes);
// A surface as a bottom-up bitmap.
std::vector<uint8_t> encodeBitmap(const Surface& s);
bool writeBitmapFile(const Surface& s, const std::string& path);

}  // namespace tumbrix
