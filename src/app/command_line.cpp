#include "app/command_line.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tumbrix {

namespace {

long number(const std::string& option, const std::string& text, long low, long high) {
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || v < low || v > high)
        throw std::runtime_error(option + " wants a whole number from " + std::to_string(low) +
                                 " to " + std::to_string(high) + ", not '" + text + "'");
    return v;
}

}  // namespace

const char* usageText() {
    return "Usage: tumbrix [options]\n"
           "  --window            start in a window instead of full screen (Alt+Enter toggles)\n"
           "  --scale MODE        fit the picture to the screen: sharp (even pixels, smooth\n"
           "                      seams; the default), integer (whole factors, black\n"
           "                      borders) or stretch (nearest pixels)\n"
           "  --save-dir DIR      keep levels.dat in DIR\n"
           "  --headless          run without window or sound, on a virtual clock\n"
           "Headless runs:\n"
           "  --seed N            random seed (default 1)\n"
           "  --keys FILE         key script: lines 'FRAME key key ...' (# comments)\n"
           "                      keys: esc enter kpenter space up down left right\n"
           "                            kp8 kp2 kp4 kp6 r w f1 home end\n"
           "  --frames N          stop after frame N\n"
           "  --shot F:FILE.png   write the screen as it is when frame F ends (0: loading screen)\n"
           "  --level N           skip the menus: play level N (1..50, 99) once, from its\n"
           "                      opening iris until the run ends, then print a JSON summary\n"
           "  --level-file PATH   the same with a level text from disk\n"
           "                      (it uses the record of --level, default 1)\n"
           "  --replay FILE       play a replay: a key script whose '#! level N', '#! seed N'\n"
           "                      and '#! level-file PATH' lines say what to play\n"
           "                      (implies --headless)\n"
           "  --trace FILE.jsonl  write the game state as one JSON object per frame\n"
           "  --state FILE.json   write the game state once, at exit\n"
           "  --help, --version\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (colon == std::string::npos || colon + 1 == v.size())
                throw std::runtime_error("--shot wants FRAME:FILE.png, not '" + v + "'");
            c.shots.emplace(int(number(a, v.substr(0, colon), 0, 100000000)), v.substr(colon + 1));
        } else if (a == "--level") {
            c.level = int(number(a, value(), 1, 99));
        } else if (a == "--level-file") {
            c.levelFile = value();
        } else if (a == "--replay") {
            c.replayFile = value();
            c.headless = true;
        } else if (a == "--trace") {
            c.traceFile = value();
        } else if (a == "--state") {
            c.stateFile = value();
        } else {
            throw std::runtime_error("unknown option '" + a + "' (see --help)");
        }
    }
    if (!c.headless && (c.keysFile || c.frames || !c.shots.empty() || c.seed || c.level ||
                        c.levelFile || c.traceFile || c.stateFile))
        throw std::runtime_error(
            "--seed, --keys, --frames, --shot, --level, --level-file, --trace and --state go with "
            "--headless");
    if (c.replayFile && (c.keysFile || c.level || c.levelFile))
        throw std::runtime_error(
            "a replay names its own keys and level: --replay goes without "
            "--keys, --level and --level-file");
    return c;
}

std::string defaultSaveDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A copy installed in the system's own folders never keeps progress there,
    // even when run by someone allowed to write into them.
    const std::string folder = exe.parent_path().string();
    const bool system = folder.starts_with("/usr/") || folder == "/bin" || folder == "/sbin";
    if (!ec && !system && access(folder.c_str(), W_OK) == 0) return folder;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local/share";
    else
        base = fs::temp_directory_path();
    const fs::path dir = base / "tumbrix";
    fs::create_directories(dir, ec);
    return dir.string();
}

}  // namespace tumbrix
