// The level text reader: any bytes are read as lines and fields without
// running past the text, and every line read moves the reader on.
#include "level/level_text.h"

#include <string>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tumbrix;
    const auto text = fuzz::bytes(data, size);
    int pos = 0;
    bool end = false;
    std::string f1, f2, f3;
    while (!end) {
        const int before = pos;
        splitLevelLine(readLevelLine(text, pos, end), f1, f2, f3);
        if (!end && pos <= before) fuzz::broken("a line read moves the reader on");
        if (pos > int(size)) fuzz::broken("the reader stays inside the text");
        levelNumber(f1);
        levelNumber(f2);
        levelNumber(f3);
        withoutQuotes(f1);
    }
    return 0;
}
