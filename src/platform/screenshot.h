// The player's screenshots: the 800 x 600 frame as a PNG named by the date
// and time, in the desktop's Pictures folder.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "platform/surface.h"

namespace tumbrix {

// $XDG_PICTURES_DIR/Tumbrix (from the environment or user-dirs.dirs), else
// ~/Pictures/Tumbrix, else the data folder $XDG_DATA_HOME/tumbrix; the first
// that exists or can be made.
std::string screenshotFolder();

// "tumbrix-2026-12-18-14.05.09.png" for that local time.
std::string screenshotName(std::time_t when);

// Writes `area` of `frame` into `folder` under a fresh name; the file's path,
// or nothing with `error` set.
std::optional<std::string> saveScreenshot(const Surface& frame, const Rect& area,
                                          const std::string& folder, std::string& error);

}  // namespace tumbrix
