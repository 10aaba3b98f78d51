// A replay: a key script with a header saying which level it plays and with
// which seed, so that playing it again gives the very same run.
//
//   #! level 7
//   #! seed 1
//   #! level-file fixtures/flat.txt   (optional; relative to the replay's folder)
//   21 right
//   40 right up
//
// The header lines are comments to the key script reader, so the file is
// also a plain key script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tumbrix {

struct Replay {
    int level = 1;
    uint32_t seed = 1;
    std::optional<std::string> levelFile;  // as a path usable from here
    std::string keys;                      // the whole text, as a key script
};

// `path` names the replay; throws std::runtime_error naming the faulty line.
Replay parseReplay(const std::string& text, const std::string& path);

}  // namespace tumbrix
