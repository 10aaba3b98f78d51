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
    bool where = false;              // print where levels.dat is kept, then exit
    std::optional<ScaleMode> scale;  // else the controls file says
    std::optional<std::string> saveDir;
    std::optional<uint32_t> seed;
    std::optional<std::string> keysFile;
    int frames = 0;
    std::multimap<int, std::string> shots;
    // A single level instead of the menus: a built-in level, or a level text
    // from disk (played with the record of `level`, default 1).
    std::optional<int> level;
    std::optional<std::string> levelFile;
    std::optional<std::string> replayFile;  // headless, unless --window
    std::optional<std::string> recordFile;  // every run kept, one file each
    std::optional<std::string> traceFile;   // one JSON object per frame
    std::optional<std::string> stateFile;   // the same object once, at exit
    std::optional<std::string> audioOut;    // the mixed sound as a WAVE file
};

// Throws std::runtime_error with a one-line message on a bad command line.
CommandLine parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace tumbrix
