// The command line of the tumbrix executable.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scale_mode.h"

namespace tumbrix {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool windowed = false;
    ScaleMode scale = ScaleMode::Sharp;
    std::optional<std::string> saveDir;
    std::optional<uint32_t> seed;
    std::optional<std::string> keysFile;
    int frames = 0;
    std::multimap<int, std::string> shots;
    // A single level instead of the menus: a built-in level, or a level text
    // from disk (played with the record of `level`, default 1).
    std::optional<int> level;
    std::optional<std::string> levelFile;
    std::optional<std::string> replayFile;
    std::optional<std::string> traceFile;  // one JSON object per frame
    std::optional<std::string> stateFile;  // the same object once, at exit
};

// Throws std::runtime_error with a one-line message on a bad command line.
CommandLine parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

// Where levels.dat lives: beside the executable when that folder is
// writable and not a system folder (/usr/..., /bin: a portable copy keeps its
// progress with it), otherwise
// $XDG_DATA_HOME/tumbrix (~/.local/share/tumbrix), created when missing.
std::string defaultSaveDir();

}  // namespace tumbrix
