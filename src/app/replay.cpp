/*
 * Turns replay text into a Replay, turns a recorded run back into such text, and starts a replayed
 * run in the game. parseReplay acts on the lines that begin with #! and leaves key lines alone,
 * keeping the whole text in `keys` for the key script reader. replayText writes headers that
 * parseReplay accepts, so a recorded run can be read back. playReplayedRun sets the generator and
 * the options before it plays the level, because the run depends on both. A malformed header ends
 * in a std::runtime_error that carries its line number.
 */
#include "app/replay.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

long headerNumber(const std::string& word, const std::string& value, long low, long high,
                  int line) {
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Leftover characters refuse the value: 7x parses as 7 with one character used out of two.
    // Where stol throws, for text that is no number or one too large for a long, `used` is 0 and
    // the same test refuses it.
    if (value.empty() || used != value.size() || v < low || v > high)
        throw std::runtime_error("replay line " + std::to_string(line) + ": " + word +
                                 " wants a whole number from " + std::to_string(low) + " to " +
                                 std::to_string(high));
    return v;
}

std::runtime_error lineError(int line, const std::string& what) {
    return std::runtime_error("replay line " + std::to_string(line) + ": " + what);
}

// The match is exact, so On or an empty value is an error rather than a silent false.
bool choice(const std::string& word, const std::string& value, const char* yes, const char* no,
            int line) {
    if (value == yes) return true;
    if (value == no) return false;
    throw lineError(line, word + " wants '" + yes + "' or '" + no + "', not '" + value + "'");
}

uint64_t stateNumber(const std::string& value, int line) {
    size_t used = 0;
    uint64_t v = 0;
    try {
        v = std::stoull(value, &used, 16);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoull accepts a minus sign and wraps the number round, hence the test on the first
    // character. Sixteen hexadecimal digits fill the 64 bits.
    if (value.empty() || value.size() > 16 || used != value.size() || value[0] == '-')
        throw lineError(line, "state wants up to 16 hexadecimal digits");
    return v;
}

ClockStep clockStep(const std::string& value, int line, const std::vector<ClockStep>& before) {
    std::istringstream words(value);
    std::string frame, lag, rest;
    words >> frame >> lag >> rest;
    // `rest` catches a third word, and an empty `lag` a missing one.
    if (!rest.empty() || lag.empty()) throw lineError(line, "clock wants FRAME LAG");
    ClockStep step{int(headerNumber("clock", frame, 1, 100000000, line)),
                   int32_t(headerNumber("clock", lag, -2147483647L, 2147483647L, line))};
    // Two steps may share a frame; only a smaller number is refused, so the list stays in frame
    // order.
    if (!before.empty() && step.frame < before.back().frame)
        throw lineError(line, "clock frames must not go backwards");
    return step;
}

}  // namespace

Replay parseReplay(const std::string& text, const std::string& path) {
    Replay r;
    r.keys = text;
    bool haveLevel = false;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // getline splits at the newline only, so a file with CRLF line ends would otherwise carry
        // the CR into the value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#!", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        std::string word, value;
        words >> word;
        // The value is the rest of the line, so a path with spaces stays whole. A header word
        // without a value leaves it empty, which the branches that use it refuse.
        std::getline(words >> std::ws, value);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (word == "level") {
            r.level = int(headerNumber(word, value, 1, 99, number));
            haveLevel = true;
        } else if (word == "seed") {
            r.seed = uint32_t(headerNumber(word, value, 0, 4294967295L, number));
        } else if (word == "state") {
            r.state = stateNumber(value, number);
        } else if (word == "music") {
            r.musicStarts = choice(word, value, "starts", "playing", number);
        } else if (word == "keys") {
            r.numpadKeys = choice(word, value, "numpad", "arrows", number);
        } else if (word == "reverse") {
            r.reverseMode = choice(word, value, "on", "off", number);
        } else if (word == "up") {
            r.upHeld = choice(word, value, "held", "free", number);
        } else if (word == "clock") {
            // Clock lines accumulate, while a repeated header of another kind replaces the earlier
            // value.
            r.clock.push_back(clockStep(value, number, r.clock));
        } else if (word == "level-file") {
            if (value.empty())
                throw std::runtime_error("replay line " + std::to_string(number) +
                                         ": level-file wants a path");
            // A relative path starts from the replay's folder, not the working directory: flat.txt
            // named in runs/a.replay becomes runs/flat.txt.
            const std::filesystem::path file(value);
            r.levelFile = file.is_absolute()
                              ? file.string()
                              : (std::filesystem::path(path).parent_path() / file).string();
        } else if (!word.empty() && word != "tumbrix") {
            throw std::runtime_error("replay line " + std::to_string(number) +
                                     ": unknown header '" + word + "'");
        }
    }
    // A level-file alone is enough; the level number then keeps its default of 1.
    if (!haveLevel && !r.levelFile)
        throw std::runtime_error("replay " + path + " names no level ('#! level N')");
    return r;
}

namespace {

// With no keys held the line is the frame number alone, which marks the release.
std::string keyLine(int frame, const std::vector<int>& keys) {
    std::string line = std::to_string(frame);
    for (int code : keys) {
        line += ' ';
        line += keyNameOfCode(code);
    }
    return line + "\n";
}

}  // namespace

std::string replayText(const RecordedRun& run) {
    char state[24];
    std::snprintf(state, sizeof state, "%016llx", static_cast<unsigned long long>(run.state));
    std::string text = "#! tumbrix replay\n#! level " + std::to_string(run.level) + "\n#! state " +
                       state + "\n#! music " + (run.musicStarts ? "starts" : "playing") +
                       "\n#! keys " + (run.numpadKeys ? "numpad" : "arrows") + "\n#! reverse " +
                       (run.reverseMode ? "on" : "off") + "\n";
    // Written only when true, since a parsed replay starts with upHeld false.
    if (run.upHeld) text += "#! up held\n";
    constexpr int kFirstFrame = 21;
    const std::vector<int> none;
    const std::vector<int>* held = &none;
    int32_t lag = 0;
    for (size_t k = 0; k < run.frames.size(); ++k) {
        const int frame = kFirstFrame + int(k);
        if (k < run.levelTimes.size()) {
            // The lag is the level time less 20 ms for each frame since the first. Level times 0,
            // 20 and 45 give lags 0, 0 and 5, so the only line is "#! clock 23 5", and later
            // frames that keep the lag at 5 add none.
            const int32_t now = run.levelTimes[k] - 20 * int32_t(k);
            if (now != lag)
                text += "#! clock " + std::to_string(frame) + " " + std::to_string(now) + "\n";
            lag = now;
        }
        // The first frame gets a key line even when nothing is held; after that only a change of
        // keys does.
        if (run.frames[k] != *held || k == 0) text += keyLine(frame, run.frames[k]);
        held = &run.frames[k];
    }
    return text;
}

// With `useState` false the seed wins even over a recorded state, which is how a seed given on the
// command line takes effect.
void playReplayedRun(Tumbrix& game, const Replay& replay, uint32_t seed, bool useState) {
    if (useState && replay.state)
        game.random.setState(*replay.state);
    else
        game.random.reseed(seed);
    // An option the replay does not name keeps the value the game already has, whereas upHeld is
    // set in both cases. All of this must come before playOneLevel, which plays the run.
    if (replay.numpadKeys) game.numpadKeys = *replay.numpadKeys ? kTrue : kFalse;
    if (replay.reverseMode) game.reverseMode = *replay.reverseMode ? kTrue : kFalse;
    game.upHeld = replay.upHeld;
    game.playOneLevel(int16_t(replay.level), replay.musicStarts);
}

}  // namespace tumbrix
