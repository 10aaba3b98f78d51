// tumbrix: the game. Builds the platform (a window, or headless), the game on
// top of it, and runs it until it ends.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_line.h"
#include "app/replay.h"
#include "app/trace.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/tumbrix.h"

using namespace tumbrix;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeState(const Tumbrix& game, const std::string& path, int frame) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << stateJson(game, frame).dump() << '\n';
    if (!out) throw std::runtime_error("cannot write the state " + path);
}

// What a headless run plays: the menus, or one level (from a replay).
struct HeadlessRun {
    std::optional<int> level;
    std::optional<std::string> levelText;
    HeadlessOptions options;
};

HeadlessRun headlessRun(const CommandLine& cl) {
    HeadlessRun run;
    run.options.seed = cl.seed.value_or(1);
    run.options.lastFrame = cl.frames;
    run.options.shots = cl.shots;
    run.level = cl.level;
    if (cl.replayFile) {
        const Replay replay = parseReplay(readText(*cl.replayFile), *cl.replayFile);
        run.level = replay.level;
        if (!cl.seed) run.options.seed = replay.seed;
        if (replay.levelFile) run.levelText = readText(*replay.levelFile);
        run.options.keys = parseKeyScript(replay.keys);
    } else if (cl.keysFile) {
        run.options.keys = parseKeyScript(readText(*cl.keysFile));
    }
    if (cl.levelFile) {
        run.levelText = readText(*cl.levelFile);
        if (!run.level) run.level = 1;
    }
    return run;
}

// One level, then the summary as the last line on stdout. A --frames limit
// that cuts the run short still ends with the summary.
int playHeadlessLevel(Tumbrix& game, HeadlessPlatform& platform, int level) {
    game.startUp();
    // Start-up draws from the generator when it has to create levels.dat;
    // seeding again here makes the run depend on the seed alone.
    game.random.reseed(platform.randomSeed());
    try {
        game.playOneLevel(int16_t(level));
    } catch (const ProgramEnd& end) {
        if (end.exitCode != 0) throw;
    }
    std::cout << runSummary(game, platform.framesEnded()).dump() << std::endl;
    return 0;
}

int run(const CommandLine& cl) {
    GameSetup setup;
    setup.saveDir = cl.saveDir ? *cl.saveDir : defaultSaveDir();
    if (!cl.headless) {
        std::unique_ptr<Platform> platform = createSdlPlatform(cl.windowed, cl.scale);
        Tumbrix game(*platform, setup);
        game.Init();  // never returns: the game ends by throwing ProgramEnd
    }

    HeadlessRun plan = headlessRun(cl);
    setup.levelText = plan.levelText;
    HeadlessPlatform platform(std::move(plan.options));
    Tumbrix game(platform, setup);
    std::optional<TraceWriter> trace;
    if (cl.traceFile) {
        trace.emplace(*cl.traceFile);
        game.onFrameEnd = [&] { trace->write(game, platform.framesEnded() + 1); };
    }
    // The state file is written however the run ends.
    auto writeStateFile = [&] {
        if (cl.stateFile) writeState(game, *cl.stateFile, platform.framesEnded());
    };
    try {
        if (plan.level) {
            const int code = playHeadlessLevel(game, platform, *plan.level);
            writeStateFile();
            return code;
        }
        game.Init();
    } catch (...) {
        writeStateFile();
        throw;
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const CommandLine cl = parseCommandLine({argv + 1, argv + argc});
        if (cl.help) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        if (cl.version) {
            std::puts("tumbrix " TUMBRIX_VERSION_TEXT);
            return 0;
        }
        return run(cl);
    } catch (const ProgramEnd& end) {
        if (!end.message.empty()) std::cerr << "tumbrix: " << end.message << "\n";
        return end.exitCode;
    } catch (const std::exception& e) {
        std::cerr << "tumbrix: " << e.what() << "\n";
        return 1;
    }
}
