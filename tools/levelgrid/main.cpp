// levelgrid: turns a drawn level (res/levels/levelNN.lvl) into the level
// text the game embeds, and refuses a level the game could not load or a
// player could not finish by the numbers.
//
//   levelgrid SOURCE OUTPUT        convert one level
//   levelgrid --summary SOURCE...  one line per level: what it holds
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "grid.h"

#ifdef LEVELGRID_LOADER_CHECK
#include "level/level_check.h"
#endif

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

levelgrid::Level load(const std::string& path) {
    try {
        levelgrid::Level level = levelgrid::parseSource(readFile(path));
        levelgrid::checkDesign(level);
        return level;
    } catch (const levelgrid::SourceError& e) {
        const std::string where = e.line ? path + ":" + std::to_string(e.line) : path;
        throw std::runtime_error(where + ": " + e.what());
    }
}

// The same limits the game's loader holds a level text to.
void checkAsLoaded([[maybe_unused]] const std::string& text,
                   [[maybe_unused]] const std::string& path) {
#ifdef LEVELGRID_LOADER_CHECK
    if (const auto error = tumbrix::checkLevelText(text))
        throw std::runtime_error(path +
                                 ": the level text breaks a limit: " + tumbrix::describe(*error));
#endif
}

void convert(const std::string& source, const std::string& output) {
    const std::string text = levelgrid::levelText(load(source));
    checkAsLoaded(text, source);
    std::ofstream out(output, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + output);
}

void summary(int count, char** paths) {
    std::printf("%-16s %-40s %4s %6s %7s %7s %6s %6s %5s\n", "source", "name", "diff", "needed",
                "present", "objects", "chars", "decos", "signs");
    for (int i = 0; i < count; ++i) {
        const levelgrid::Level level = load(paths[i]);
        const levelgrid::Census c = levelgrid::census(level);
        std::string file = paths[i];
        file = file.substr(file.find_last_of('/') + 1);
        std::printf("%-16s %-40s %4d %6d %7d %7d %6d %6d %5d\n", file.c_str(), level.name.c_str(),
                    level.difficulty, level.chicksNeeded, c.chicks, c.objects, c.characters,
                    c.decorations, c.signs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc >= 2 && std::string(argv[1]) == "--summary") {
            summary(argc - 2, argv + 2);
        } else if (argc == 3) {
            convert(argv[1], argv[2]);
        } else {
            std::cerr << "usage: levelgrid SOURCE OUTPUT | levelgrid --summary SOURCE...\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "levelgrid: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
