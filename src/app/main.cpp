// tumbrix: the game. Builds the platform (a window, or headless), the game on
// top of it, and runs it until it ends.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_line.h"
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

int run(const CommandLine& cl) {
    std::unique_ptr<Platform> platform;
    if (cl.headless) {
        HeadlessOptions o;
        o.seed = cl.seed.value_or(1);
        if (cl.keysFile) o.keys = parseKeyScript(readText(*cl.keysFile));
        o.lastFrame = cl.frames;
        o.shots = cl.shots;
        platform = std::make_unique<HeadlessPlatform>(std::move(o));
    } else {
        platform = createSdlPlatform(cl.windowed);
    }
    GameSetup setup;
    setup.saveDir = cl.saveDir ? *cl.saveDir : defaultSaveDir();
    Tumbrix game(*platform, setup);
    game.Init();  // never returns: the game ends by throwing ProgramEnd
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
