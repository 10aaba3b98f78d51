// Replays recorded in play: a run of levels is played with keys as a player
// presses them (SDL key events on the SDL backend with its dummy drivers, or
// held keys on the headless one), the recorder keeps every run, and each
// replay played back headless ends exactly as the run did: the same end
// reason, frames, level time and chicks. A new best time keeps its replay
// beside the save file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/recorder.h"
#include "app/replay.h"
#include "app/trace.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/tumbrix.h"
#include "temp_folder.h"

namespace tumbrix {
namespace {

using testing::readBytes;
using testing::TempFolder;

std::string text(const std::string& path) {
    const std::vector<uint8_t> b = readBytes(path);
    return {b.begin(), b.end()};
}

KeyScript builtInReplayKeys(int level) {
    return parseKeyScript(text(std::string(TUMBRIX_SOURCE_DIR) + "/tests/replays/level" +
                               std::to_string(level) + ".replay"));
}

// One run as the player plays it: the keys of a finishing replay, cut off by
// R at `restartAt` (0: never); `after` is pressed once play has ended.
struct PlannedRun {
    int level;
    int restartAt;
    int after;
};

struct Summary {
    int endReason, frames, levelTime, chicksEaten;
    bool operator==(const Summary&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Summary& s) {
    return o << "{end " << s.endReason << ", frames " << s.frames << ", time " << s.levelTime
             << ", chicks " << s.chicksEaten << "}";
}

// Presses the planned keys run by run, counting frames from each run's
// first frame of play, and notes how each run ended. It stands between the
// game and the recorder, passing every event on.
class Player : public RunListener {
  public:
    using Press = std::function<void(int code, bool down)>;
    Player(Tumbrix& game, std::vector<PlannedRun> plan, Press press)
        : game_(game), plan_(std::move(plan)), press_(std::move(press)) {
        next_ = game.runListener;
        game.runListener = this;
        chained_ = std::move(game.onFrameEnd);
        game.onFrameEnd = [this] {
            if (chained_) chained_();
            if (inPlay_) pressFor(++playFrames_);
        };
    }
    void levelLoading(int16_t num) override { next_->levelLoading(num); }
    void levelMusicStarts() override { next_->levelMusicStarts(); }
    void playStarts() override {
        next_->playStarts();
        if (afterKey_) press_(afterKey_, false);
        afterKey_ = 0;
        inPlay_ = true;
        playFrames_ = 0;
        pressFor(0);
    }
    void playEnds() override {
        next_->playEnds();
        inPlay_ = false;
        summaries.push_back(
            {static_cast<int>(game_.endReason), 20 + playFrames_, game_.levelTime, game_.chicksEaten});
        for (int code : held_) press_(code, false);
        held_.clear();
        afterKey_ = plan_[run_].after;
        if (afterKey_) press_(afterKey_, true);
        ++run_;
    }

    std::vector<Summary> summaries;

  private:
    // Sets the keys of replay frame 21 + n before that frame reads them.
    void pressFor(int n) {
        const PlannedRun& p = plan_[run_];
        std::vector<int> want;
        const int frame = 21 + n;
        if (p.restartAt && frame >= p.restartAt) {
            want = {19};  // R
        } else {
            for (const KeyStep& s : keys(p.level))
                if (s.frame <= frame) want = s.keys;
        }
        for (int code : held_)
            if (std::find(want.begin(), want.end(), code) == want.end()) press_(code, false);
        for (int code : want)
            if (std::find(held_.begin(), held_.end(), code) == held_.end()) press_(code, true);
        held_ = want;
    }
    const KeyScript& keys(int level) {
        auto it = scripts_.find(level);
        if (it == scripts_.end()) it = scripts_.emplace(level, builtInReplayKeys(level)).first;
        return it->second;
    }

    Tumbrix& game_;
    std::vector<PlannedRun> plan_;
    Press press_;
    RunListener* next_ = nullptr;
    std::function<void()> chained_;
    std::map<int, KeyScript> scripts_;
    std::vector<int> held_;
    size_t run_ = 0;
    int afterKey_ = 0;
    bool inPlay_ = false;
    int playFrames_ = 0;
};

Summary playedBack(const std::string& replayFile, const std::string& saveDir) {
    const Replay replay = parseReplay(text(replayFile), replayFile);
    HeadlessOptions options;
    options.withMixer = false;
    options.keys = parseKeyScript(replay.keys);
    options.clock = replay.clock;
    HeadlessPlatform platform(options);
    Tumbrix game(platform, GameSetup{saveDir, std::nullopt});
    game.startUp();
    playReplayedRun(game, replay, 1, true);
    return {static_cast<int>(game.endReason), platform.framesEnded(), game.levelTime, game.chicksEaten};
}

// Level 1 finished, Space to level 2 (its music already playing), R early
// in level 2, then level 2 finished and Esc.
const std::vector<PlannedRun> kShortPlan = {
    {1, 0, 57},
    {2, 60, 0},
    {2, 0, 1},
};
// The same, going on through levels 3 to 5 with another restart.
const std::vector<PlannedRun> kLongPlan = {
    {1, 0, 57}, {2, 60, 0}, {2, 0, 57}, {3, 0, 57}, {4, 300, 0}, {4, 0, 57}, {5, 0, 1},
};

void checkRecordedRuns(Platform& platform, const Player::Press& press,
                       const std::vector<PlannedRun>& kPlan) {
    TempFolder folder;
    Tumbrix game(platform, GameSetup{folder.str(), std::nullopt});
    Recorder recorder(game, folder.file("runs.replay"));
    Player player(game, kPlan, press);
    game.startUp();
    int16_t level = 1;
    game.startLevelRange(level);

    ASSERT_EQ(player.summaries.size(), kPlan.size());
    for (size_t k = 0; k < kPlan.size(); ++k) {
        SCOPED_TRACE("run " + std::to_string(k + 1));
        EXPECT_EQ(player.summaries[k].endReason, kPlan[k].restartAt ? 1 : 2);
        const std::string file = folder.file("runs-00" + std::to_string(k + 1) + ".replay");
        const char* music = k == 0 ? "#! music starts" : "#! music playing";
        EXPECT_NE(text(file).find(music), std::string::npos) << text(file).substr(0, 200);
        TempFolder elsewhere;  // a save folder of its own: playing back stores nothing
        EXPECT_EQ(playedBack(file, elsewhere.str()), player.summaries[k]);
    }
    // The completed runs were each the level's first: both are the best.
    EXPECT_EQ(text(Recorder::bestReplayPath(folder.str(), 1)),
              text(folder.file("runs-001.replay")));
    EXPECT_EQ(text(Recorder::bestReplayPath(folder.str(), 2)),
              text(folder.file("runs-003.replay")));
    EXPECT_EQ(game.save.readRecord(2).time, player.summaries[2].levelTime);
}

TEST(RecordedReplay, HeadlessRunsPlayBackAlike) {
    HeadlessOptions options;
    options.withMixer = false;
    HeadlessPlatform platform(options);
    std::vector<int> held;
    auto press = [&](int code, bool down) {
        std::erase(held, code);
        if (down) held.push_back(code);
        platform.holdKeys(held);
    };
    checkRecordedRuns(platform, press, kLongPlan);
}

SDL_Scancode scancodeOf(int code) {
    switch (code) {
        case 1:
            return SDL_SCANCODE_ESCAPE;
        case 19:
            return SDL_SCANCODE_R;
        case 57:
            return SDL_SCANCODE_SPACE;
        case 200:
            return SDL_SCANCODE_UP;
        case 203:
            return SDL_SCANCODE_LEFT;
        case 205:
            return SDL_SCANCODE_RIGHT;
        case 208:
            return SDL_SCANCODE_DOWN;
        default:
            ADD_FAILURE() << "no scancode for key " << code;
            return SDL_SCANCODE_UNKNOWN;
    }
}

// The window at normal speed, keys arriving as the desktop sends them.
TEST(RecordedReplay, RunsRecordedThroughTheSdlBackendPlayBackAlikeHeadless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<Platform> platform;
    try {
        platform = createSdlPlatform(true);
    } catch (const ProgramEnd& e) {
        GTEST_SKIP() << "no SDL window with the dummy driver: " << e.message;
    }
    auto press = [](int code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        // As a keyboard sends them: the key's place and the symbol it types,
        // since letters are bound by symbol.
        e.key.keysym.scancode = scancodeOf(code);
        e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    checkRecordedRuns(*platform, press, kShortPlan);
}

}  // namespace
}  // namespace tumbrix
