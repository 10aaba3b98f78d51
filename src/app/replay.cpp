#include "app/replay.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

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
    if (value.empty() || used != value.size() || v < low || v > high)
        throw std::runtime_error("replay line " + std::to_string(line) + ": " + word +
                                 " wants a whole number from " + std::to_string(low) + " to " +
                                 std::to_string(high));
    return v;
}

}  // namespace

Replay parseReplay(const std::string& text, const std::string& path) {
    Replay r;
    r.keys = text;
    bool haveLevel = false;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#!", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        std::string word, value;
        words >> word;
        std::getline(words >> std::ws, value);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (word == "level") {
            r.level = int(headerNumber(word, value, 1, 99, number));
            haveLevel = true;
        } else if (word == "seed") {
            r.seed = uint32_t(headerNumber(word, value, 0, 4294967295L, number));
        } else if (word == "level-file") {
            if (value.empty())
                throw std::runtime_error("replay line " + std::to_string(number) +
                                         ": level-file wants a path");
            const std::filesystem::path file(value);
            r.levelFile = file.is_absolute()
                              ? file.string()
                              : (std::filesystem::path(path).parent_path() / file).string();
        } else if (!word.empty() && word != "tumbrix") {
            throw std::runtime_error("replay line " + std::to_string(number) +
                                     ": unknown header '" + word + "'");
        }
    }
    if (!haveLevel && !r.levelFile)
        throw std::runtime_error("replay " + path + " names no level ('#! level N')");
    return r;
}

}  // namespace tumbrix
