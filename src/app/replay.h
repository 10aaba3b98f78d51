// A replay: a key script with a header saying which level it plays and how,
// so that playing it again gives the very same run.
//
//   #! tumbrix replay
//   #! level 7
//   #! seed 1                         (or, recorded in play: #! state HEX)
//   #! level-file fixtures/flat.txt   (optional; relative to the replay's folder)
//   21 right
//   40 right up
//
// A replay recorded in play also says what it started with (#! music,
// #! keys, #! reverse) and, in `#! clock FRAME LAG` lines, how far the level
// clock lagged behind 20 ms a frame, so that its level time comes out the
// same. The header lines are comments to the key script reader, so the file
// is also a plain key script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace tumbrix {

struct Replay {
    int level = 1;
    uint32_t seed = 1;
    // The generator's whole state as the level started; wins over the seed.
    std::optional<uint64_t> state;
    // False when the run began with the level music already playing (a
    // restart, the next level): the music's start then draws nothing.
    bool musicStarts = true;
    bool upHeld = false;              // up was held from before: the first press is no jump
    std::optional<bool> numpadKeys;   // unset: as the save file says
    std::optional<bool> reverseMode;  // unset: as the save file says
    std::vector<ClockStep> clock;
    std::optional<std::string> levelFile;  // as a path usable from here
    std::string keys;                      // the whole text, as a key script
};

// `path` names the replay; throws std::runtime_error naming the faulty line.
Replay parseReplay(const std::string& text, const std::string& path);

class Tumbrix;
// After start-up: the generator as the replay's level started (its state,
// else `seed`), and the options the run was played with. Then the run:
// opening iris, music and play, until it ends.
void playReplayedRun(Tumbrix& game, const Replay& replay, uint32_t seed, bool useState);

// One recorded run as replay text: the header, then the key lines and clock
// lines in frame order. `frames` holds the keys read in each frame of play,
// from frame 21 on, and `levelTimes` the level time each of them read.
struct RecordedRun {
    int level = 1;
    uint64_t state = 0;
    bool musicStarts = true;
    bool numpadKeys = false;
    bool reverseMode = false;
    bool upHeld = false;
    std::vector<std::vector<int>> frames;
    std::vector<int32_t> levelTimes;
};
std::string replayText(const RecordedRun& run);

}  // namespace tumbrix
