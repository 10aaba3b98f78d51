// tumbrix: the game. Builds the platform (a window, or headless), the game on
// top of it, and runs it until it ends.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_line.h"
#include "app/recorder.h"
#include "app/replay.h"
#include "app/save_location.h"
#include "app/trace.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/tumbrix.h"

using namespace tumbrix;

namespace {

// The most a file of each kind may hold: a level text is indexed in 16 bits;
// a key script of a few MB already holds hours of play.
constexpr size_t kMaxLevelText = 32767;
constexpr size_t kMaxKeyScript = 8 << 20;

// A regular file of at most `maxBytes`: a FIFO or a device is refused
// rather than waited on or read for ever.
std::string readText(const std::string& path, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    std::string error;
    switch (readWholeFile(path, bytes, error, maxBytes)) {
        case ReadStatus::kRead:
            return std::string(bytes.begin(), bytes.end());
        case ReadStatus::kMissing:
            throw std::runtime_error("cannot read " + path + ": no such file");
        case ReadStatus::kFailed:
            break;
    }
    throw std::runtime_error(error);
}

void writeState(const Tumbrix& game, const std::string& path, int frame) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << stateJson(game, frame).dump() << '\n';
    if (!out) throw std::runtime_error("cannot write the state " + path);
}

// A headless run never loses its screen, so a dropped frame there is a fault
// the renderers swallowed: say so, with its cause.
void reportDroppedFrames(const Tumbrix& game) {
    if (game.droppedFrames == 0) return;
    std::cerr << "tumbrix: " << game.droppedFrames
              << " frames dropped, the first: " << game.firstDropCause << "\n";
}

// What a headless run plays: the menus, or one level (from a replay).
struct HeadlessRun {
    std::optional<int> level;
    std::optional<std::string> levelText;
    std::optional<Replay> replay;
    HeadlessOptions options;
};

Replay readReplay(const std::string& path) {
    return parseReplay(readText(path, kMaxKeyScript), path);
}

HeadlessRun headlessRun(const CommandLine& cl) {
    HeadlessRun run;
    run.options.seed = cl.seed.value_or(1);
    run.options.lastFrame = cl.frames;
    run.options.shots = cl.shots;
    run.options.audioOut = cl.audioOut.value_or("");
    run.level = cl.level;
    if (cl.replayFile) {
        run.replay = readReplay(*cl.replayFile);
        run.level = run.replay->level;
        if (!cl.seed) run.options.seed = run.replay->seed;
        if (run.replay->levelFile) run.levelText = readText(*run.replay->levelFile, kMaxLevelText);
        run.options.keys = parseKeyScript(run.replay->keys);
        run.options.clock = run.replay->clock;
    } else if (cl.keysFile) {
        run.options.keys = parseKeyScript(readText(*cl.keysFile, kMaxKeyScript));
    }
    if (cl.levelFile) {
        run.levelText = readText(*cl.levelFile, kMaxLevelText);
        if (!run.level) run.level = 1;
    }
    return run;
}

// A screenshot asked for after the run's last frame is never taken: say so.
void reportUnwrittenShots(const CommandLine& cl, const HeadlessPlatform& platform) {
    for (auto it = cl.shots.upper_bound(platform.framesEnded()); it != cl.shots.end(); ++it)
        std::cerr << "tumbrix: no screenshot " << it->second << ": the run ended at frame "
                  << platform.framesEnded() << ", before frame " << it->first << "\n";
}

// One level, then the summary as the last line on stdout. A --frames limit
// that cuts the run short still ends with the summary.
int playHeadlessLevel(Tumbrix& game, HeadlessPlatform& platform, const HeadlessRun& plan,
                      bool seedGiven) {
    game.startUp();
    // Start-up draws from the generator when it has to create levels.dat;
    // seeding again here (or restoring a recorded state) makes the run
    // depend on the replay alone.
    try {
        if (plan.replay) {
            playReplayedRun(game, *plan.replay, platform.randomSeed(), !seedGiven);
        } else {
            game.random.reseed(platform.randomSeed());
            game.playOneLevel(int16_t(*plan.level));
        }
    } catch (const ProgramEnd& end) {
        if (end.exitCode != 0) throw;
    }
    std::cout << runSummary(game, platform.framesEnded()).dump() << std::endl;
    reportDroppedFrames(game);
    return 0;
}

// A replay watched in the window, at normal speed and with sound: its keys
// stand in for the keyboard's, frame by frame; Esc stops watching.
int watchReplay(const CommandLine& cl, GameSetup setup) {
    const Replay replay = readReplay(*cl.replayFile);
    if (replay.levelFile) setup.levelText = readText(*replay.levelFile, kMaxLevelText);
    const KeyScript keys = parseKeyScript(replay.keys);
    std::unique_ptr<Platform> platform = createSdlPlatform(true);
    Tumbrix game(*platform, setup);
    int framesEnded = 0;
    game.onFrameEnd = [&] { ++framesEnded; };
    game.input.keyFeed = [&](KeyboardState& state) {
        if (state[size_t(key::kEsc)]) throw ProgramEnd{0, ""};
        state.fill(0);
        const KeyStep* now = nullptr;
        for (const KeyStep& step : keys) {
            if (step.frame > framesEnded + 1) break;
            now = &step;
        }
        if (now)
            for (int code : now->keys) state[size_t(code)] = 0x80;
    };
    game.startUp();
    playReplayedRun(game, replay, cl.seed.value_or(replay.seed), !cl.seed);
    std::cout << runSummary(game, framesEnded).dump() << std::endl;
    return 0;
}

int run(const CommandLine& cl) {
    GameSetup setup;
    setup.saveDir = findSaveDir(currentSavePlaces(cl.saveDir), true, std::cerr);
    if (!cl.headless && cl.replayFile) return watchReplay(cl, setup);
    if (!cl.headless) {
        std::unique_ptr<Platform> platform = createSdlPlatform(cl.windowed, cl.scale);
        Tumbrix game(*platform, setup);
        Recorder recorder(game, cl.recordFile);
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
    // The state file is written however the run ends; when it cannot be
    // written after a failure, both are told.
    auto writeStateFile = [&] {
        if (cl.stateFile) writeState(game, *cl.stateFile, platform.framesEnded());
    };
    auto alsoState = [&](std::string message) {
        try {
            writeStateFile();
        } catch (const std::exception& e) {
            message += (message.empty() ? "" : "; ") + std::string(e.what());
        }
        return message;
    };
    int code = 0;
    try {
        if (plan.level) {
            code = playHeadlessLevel(game, platform, plan, cl.seed.has_value());
        } else {
            Recorder recorder(game, cl.recordFile);
            game.Init();
        }
    } catch (const ProgramEnd& end) {
        reportDroppedFrames(game);
        const std::string message = alsoState(end.message);
        reportUnwrittenShots(cl, platform);
        throw ProgramEnd{message != end.message ? 1 : end.exitCode, message};
    } catch (const std::exception& e) {
        reportDroppedFrames(game);
        throw std::runtime_error(alsoState(e.what()));
    }
    writeStateFile();
    reportUnwrittenShots(cl, platform);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const CommandLine cl = parseCommandLine({argv + 1, argv + argc});
        if (cl.help) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        if (cl.where) {
            const std::string dir = findSaveDir(currentSavePlaces(cl.saveDir), false, std::cerr);
            std::cout << (std::filesystem::path(dir) / "levels.dat").string() << "\n";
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
