// Checks level texts against the limits the game's loader keeps (table
// sizes, one player, 16-bit numbers, signs and their texts, line ends), so a
// built-in level that would be refused at run time fails the build instead.
//
//   levelcheck FILE...
//
// Prints "FILE: line N: what is wrong" for each text that fails; exits 1
// when any fails, 2 when a file cannot be read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "level/level_check.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: levelcheck FILE...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 2;
        }
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (const auto error = tumbrix::checkLevelText(text)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], tumbrix::describe(*error).c_str());
            status = 1;
        }
    }
    return status;
}
