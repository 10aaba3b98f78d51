// The limits a level text must keep so that loading it can neither overflow
// a table nor a 16-bit number: table sizes, exactly one player, numbers in
// range (the view and the vertical extent included), at most 100 signs, a
// text line after every sign, and lines the reader actually sees. The loader
// refuses a text that fails, and the build runs the same check on every
// built-in level (tools/levelcheck).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tumbrix {

struct LevelTextError {
    int line = 0;  // as an editor counts lines, from 1; 0: the text as a whole
    std::string message;
};

std::optional<LevelTextError> checkLevelText(std::span<const uint8_t> text);
std::optional<LevelTextError> checkLevelText(std::string_view text);

// "line 12: more than 100 signs", or the message alone for the whole text.
std::string describe(const LevelTextError& error);

}  // namespace tumbrix
