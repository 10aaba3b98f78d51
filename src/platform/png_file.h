// Frames written as PNG files: headless shots and the player's screenshots.
#pragma once

#include <string>

#include "platform/surface.h"

namespace tumbrix {

// Writes `area` of a surface as an 8-bit RGB PNG; false when the file cannot
// be written.
bool writePng(const Surface& frame, const Rect& area, const std::string& path);
inline bool writePng(const Surface& frame, const std::string& path) {
    return writePng(frame, frame.rect(), path);
}

}  // namespace tumbrix
