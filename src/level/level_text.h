// The level text format, as the game reads it: lines of up to three
// comma-separated fields; numbers by their numeric prefix. These are the
// reader's rules on their own, shared by the game's reader and the limit
// check, so both see exactly the same lines and numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tumbrix {

// Texts are indexed by a 16-bit position, so they hold at most this many bytes.
inline constexpr int kMaxLevelTextBytes = 32767;

// The line starting at `pos`, without its line end; `pos` moves past the line
// and every CR and LF after it. CR LF, a lone CR and runs of blank lines all
// end a line; a lone LF inside a line is dropped. When the text runs out
// before a CR (an unterminated last line, or nothing left) the result is ""
// and `end` is set.
std::string readLevelLine(std::span<const uint8_t> text, int& pos, bool& end);

// Splits a line into the three fields. A line starting with a double quote
// (a sign text) is taken whole into `f1` and empties the others; otherwise
// the line is cut at every comma, and a field the line lacks keeps its value.
void splitLevelLine(std::string_view line, std::string& f1, std::string& f2, std::string& f3);

// The number rule: blanks are ignored, then an optional sign, digits, an
// optional decimal point with digits and an optional exponent are read up to
// the first other character (no such prefix: 0); the value is rounded to the
// nearest whole number, halves to even. Returns the rounded value, which may
// lie outside 16 bits (infinite when it does not fit a double).
double levelNumberValue(std::string_view field);
// The same as a 16-bit number; nothing when it lies outside -32768..32767.
std::optional<int16_t> levelNumber(std::string_view field);

// A quoted field without its first and last character, whatever they are.
std::string withoutQuotes(std::string_view field);

}  // namespace tumbrix
