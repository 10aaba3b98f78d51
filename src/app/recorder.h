// Records every level run as a replay while the game is played: the keys
// each frame of play read, the generator's state as the level started, the
// options that steer the sheep, and the level clock. A run that sets a new
// best time is kept as replays/levelNN-best.replay in the save folder; with
// --record every run is also kept, one file each.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/replay.h"
#include "shell/tumbrix.h"

namespace tumbrix {

class Recorder : public RunListener {
  public:
    // `recordFile` (--record) names the runs' files: runs.replay gives
    // runs-001.replay, runs-002.replay, ...
    Recorder(Tumbrix& game, std::optional<std::string> recordFile);
    ~Recorder() override;

    void levelLoading(int16_t num) override;
    void levelMusicStarts() override;
    void playStarts() override;
    void playEnds() override;

    // The path of level n's best replay in a save folder.
    static std::string bestReplayPath(const std::string& saveDir, int level);

  private:
    void frameEnded();
    void keep(const std::string& path, const std::string& text);

    Tumbrix& game_;
    std::optional<std::string> recordFile_;
    std::function<void()> chained_;  // what onFrameEnd did before
    RecordedRun run_;
    bool playing_ = false;
    int runsKept_ = 0;
};

}  // namespace tumbrix
