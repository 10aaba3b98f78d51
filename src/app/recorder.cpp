#include "app/recorder.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/files.h"

namespace tumbrix {

namespace {
constexpr int kLastLevel = 50;
}

Recorder::Recorder(Tumbrix& game, std::optional<std::string> recordFile)
    : game_(game), recordFile_(std::move(recordFile)), chained_(std::move(game.onFrameEnd)) {
    game_.runListener = this;
    game_.onFrameEnd = [this] { frameEnded(); };
}

Recorder::~Recorder() {
    game_.runListener = nullptr;
    game_.onFrameEnd = std::move(chained_);
}

std::string Recorder::bestReplayPath(const std::string& saveDir, int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d-best.replay", level);
    return (std::filesystem::path(saveDir) / "replays" / name).string();
}

// Loading draws from the generator (the chicks' facing): the state before
// it is what a replay restores.
void Recorder::levelLoading(int16_t num) {
    run_ = RecordedRun{};
    run_.level = num;
    run_.state = game_.random.state();
    run_.musicStarts = false;
}

void Recorder::levelMusicStarts() {
    run_.musicStarts = true;
}

void Recorder::playStarts() {
    run_.numpadKeys = game_.numpadKeys != kFalse;
    run_.reverseMode = game_.reverseMode != kFalse;
    run_.upHeld = game_.upHeld != kFalse;
    playing_ = true;
}

// Every frame of play reads the keyboard once, first thing in its step, and
// the level clock after it: both are what the frame read.
void Recorder::frameEnded() {
    if (playing_) {
        std::vector<int> held;
        for (int code = 1; code < int(game_.input.keyboardState.size()); ++code)
            if (game_.input.keyboardState[size_t(code)] && !keyNameOfCode(code).empty())
                held.push_back(code);
        run_.frames.push_back(std::move(held));
        run_.levelTimes.push_back(game_.levelTime);
    }
    if (chained_) chained_();
}

void Recorder::playEnds() {
    playing_ = false;
    const std::string text = replayText(run_);
    if (recordFile_) {
        const std::filesystem::path f(*recordFile_);
        char serial[16];
        std::snprintf(serial, sizeof serial, "-%03d", ++runsKept_);
        keep((f.parent_path() / (f.stem().string() + serial + f.extension().string())).string(),
             text);
    }
    // Only a run of the built-in levels stores a record; a completed run
    // that beats the stored time (or is the first) is the new best.
    const bool record =
        game_.currentLevel >= 1 && game_.currentLevel <= kLastLevel && !game_.setup.levelText;
    const bool best = game_.bestTime <= 0 || game_.levelTime < game_.bestTime;
    if (record && game_.endReason == EndReason::kCompleted && best)
        keep(bestReplayPath(game_.setup.saveDir, game_.currentLevel), text);
}

void Recorder::keep(const std::string& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error, reason;
    if (!replaceFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error,
                     reason))
        std::cerr << "tumbrix: replay not kept, " << error << "\n";
}

}  // namespace tumbrix
