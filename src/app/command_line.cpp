/*
 * Turns the argument list into one CommandLine, or throws std::runtime_error at the first thing
 * wrong. A single loop reads the options from left to right, taking an option's value from the
 * argument after it and passing numbers through a range check. The rules about which options go
 * together run only after the loop, so the order on the command line does not matter to them. A
 * repeated option overwrites its earlier value, except --shot, which adds one more picture.
 */
#include "app/command_line.h"

#include <stdexcept>

namespace tumbrix {

namespace {

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // Both ends are inclusive, hence the + 1: " 12 " has first 1 and last 2, which gives a length
    // of 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number, blanks around it allowed on both sides; nothing else, and
// an empty text is no number (not 0).
long number(const std::string& option, const std::string& given, long low, long high) {
    const std::string text = trimmed(given);
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(text, &used);
    } catch (const std::exception&) {
        // Text without a leading number and a number too large for long both end here; zero
        // characters used makes the test below refuse them.
        used = 0;
    }
    // stol stops quietly at the first character it can't use, so "12x" gives 12 with used 2
    // against a size of 3. Empty text needs its own test, since there used and size are both 0.
    if (text.empty() || used != text.size() || v < low || v > high)
        throw std::runtime_error(option + " wants a whole number from " + std::to_string(low) +
                                 " to " + std::to_string(high) + ", not '" + given + "'");
    return v;
}

}  // namespace

// Made at build time from the same source as the manual page.
const char* usageText() {
    // The included text stands between return and the semicolon, so it has to be a single
    // expression.
    return
#include "usage_text.inc"
        ;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option. Whatever follows is
        // taken, even if it starts with dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h")
            c.help = true;
        else if (a == "--version")
            c.version = true;
        else if (a == "--headless")
            c.headless = true;
        else if (a == "--window")
            c.windowed = true;
        else if (a == "--where")
            c.where = true;
        else if (a == "--scale") {
            const std::string& v = value();
            const std::optional<ScaleMode> mode = scaleModeOfName(v);
            if (!mode)
                throw std::runtime_error("--scale takes sharp, integer or stretch, not '" + v +
                                         "'");
            c.scale = *mode;
        } else if (a == "--save-dir")
            c.saveDir = value();
        else if (a == "--seed")
            c.seed = uint32_t(number(a, value(), 0, 4294967295L));
        else if (a == "--keys")
            c.keysFile = value();
        else if (a == "--frames")
            c.frames = int(number(a, value(), 1, 100000000));
        else if (a == "--shot") {
            const std::string& v = value();
            const size_t colon = v.find(':');
            // Only the first colon splits: "10:a:b.png" is frame 10 and file "a:b.png". An empty
            // file name is refused here, an empty frame by number().
            if (colon == std::string::npos || colon + 1 == v.size())
                throw std::runtime_error("--shot wants FRAME:FILE.png, not '" + v + "'");
            c.shots.emplace(int(number(a, v.substr(0, colon), 0, 100000000)), v.substr(colon + 1));
        } else if (a == "--level") {
            c.level = int(number(a, value(), 1, 99));
        } else if (a == "--level-file") {
            c.levelFile = value();
        } else if (a == "--replay") {
            c.replayFile = value();
        } else if (a == "--record") {
            c.recordFile = value();
        } else if (a == "--trace") {
            c.traceFile = value();
        } else if (a == "--state") {
            c.stateFile = value();
        } else if (a == "--audio-out") {
            c.audioOut = value();
        } else {
            throw std::runtime_error("unknown option '" + a + "' (see --help)");
        }
    }
    // A replay plays headless, unless it is to be watched in the window.
    if (c.replayFile && !c.windowed) c.headless = true;
    if (c.recordFile && (c.replayFile || c.level || c.levelFile))
        throw std::runtime_error(
            "--record keeps the runs of play through the menus: it goes without --replay, "
            "--level and --level-file");
    // This needs the headless flag a replay may just have set. --seed 0 still counts as given,
    // because the optional is tested and not its value.
    if (!c.headless && (c.keysFile || c.frames || !c.shots.empty() || c.seed || c.level ||
                        c.levelFile || c.traceFile || c.stateFile))
        throw std::runtime_error(
            "--seed, --keys, --frames, --shot, --level, --level-file, --trace and --state go with "
            "--headless");
    // The map is sorted by frame, so its last entry is the latest shot. With --frames 100 a shot
    // at 100 passes and one at 101 is refused; frames 0 means no limit was given.
    if (c.frames > 0 && !c.shots.empty() && c.shots.rbegin()->first > c.frames)
        throw std::runtime_error("--shot " + std::to_string(c.shots.rbegin()->first) + ":" +
                                 c.shots.rbegin()->second + " lies beyond --frames " +
                                 std::to_string(c.frames) + ", so it would never be written");
    if (!c.headless && c.audioOut) throw std::runtime_error("--audio-out goes with --headless");
    if (c.replayFile && (c.keysFile || c.level || c.levelFile))
        throw std::runtime_error(
            "a replay names its own keys and level: --replay goes without "
            "--keys, --level and --level-file");
    return c;
}

}  // namespace tumbrix
