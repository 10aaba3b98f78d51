/*
 * Cuts a level text into lines, lines into fields, and fields into whole numbers or unquoted
 * names. The caller owns the position, the end flag and the three field strings, so nothing is
 * remembered here between calls. A read that sets `end` gives no line, so the flag has to be
 * tested before the result is split. Numbers pass through numericPrefix, which rewrites a field
 * for from_chars, then levelNumberValue rounds, and levelNumber applies the 16-bit range last.
 */
#include "level/level_text.h"

#include <charconv>
#include <limits>

#include "base/numbers.h"

namespace tumbrix {

namespace {
constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The numeric prefix of a field with its blanks taken out, in the form
// from_chars reads ("-12.5e3"); empty when the field has no digits up front.
std::string numericPrefix(std::string_view field) {
    std::string s;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < field.size() && isBlank(field[i])) ++i;
    };
    auto digits = [&] {
        size_t n = 0;
        for (skipBlanks(); i < field.size() && isDigit(field[i]); skipBlanks(), ++n)
            s += field[i++];
        return n;
    };
    skipBlanks();
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        // from_chars refuses a leading plus, so only a minus is copied: "+ 1 2" becomes "12".
        if (field[i] == '-') s += '-';
        ++i;
    }
    size_t count = digits();
    skipBlanks();
    if (i < field.size() && field[i] == '.') {
        s += '.';
        ++i;
        count += digits();
    }
    // A lone "-" or "." has already put a character in s, so the digit count decides, not whether
    // s is empty.
    if (count == 0) return {};
    // An exponent counts only with at least one digit after it.
    skipBlanks();
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        const std::string mantissa = s;
        const size_t at = i++;
        s += 'e';
        skipBlanks();
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) s += field[i++];
        // "12e" and "12e+" both fall back to "12".
        if (digits() == 0) {
            s = mantissa;
            i = at;
        }
    }
    return s;
}
}  // namespace

std::string readLevelLine(std::span<const uint8_t> text, int& pos, bool& end) {
    const int size = int(text.size());
    std::string line;
    if (pos >= size) {
        end = true;
        return {};
    }
    do {
        const uint8_t b = text[size_t(pos)];
        if (b == kCr) break;
        if (b != kLf) line += char(b);
        ++pos;
    } while (pos < size);
    // When a CR stopped the loop, pos is still on it and below size. A last line that ends in CR
    // is therefore returned, and the next call sets `end`.
    if (pos >= size) {
        end = true;
        return {};
    }
    while (pos < size && (text[size_t(pos)] == kCr || text[size_t(pos)] == kLf)) ++pos;
    return line;
}

void splitLevelLine(std::string_view line, std::string& f1, std::string& f2, std::string& f3) {
    if (!line.empty() && line.front() == '"') {
        f1 = line;
        f2.clear();
        f3.clear();
        return;
    }
    std::string* fields[] = {&f1, &f2, &f3};
    size_t start = 0;
    for (std::string* field : fields) {
        const size_t comma = line.find(',', start);
        *field = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        // "5,7" leaves f3 from an earlier line, while "5,,7" empties f2. Text after a third comma
        // is dropped.
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

double levelNumberValue(std::string_view field) {
    const std::string prefix = numericPrefix(field);
    if (prefix.empty()) return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
    (void)end;
    // from_chars leaves value untouched on this error, so sign and size are judged from the prefix
    // text.
    if (error == std::errc::result_out_of_range) {
        // Too large in size gives infinity; too small (1e-400) is zero.
        const bool tiny = prefix.find("e-") != std::string::npos;
        if (tiny) return 0.0;
        return prefix.front() == '-' ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity();
    }
    return roundEven(value);
}

std::optional<int16_t> levelNumber(std::string_view field) {
    const double v = levelNumberValue(field);
    // The range is tested before the cast, which is undefined for a double that does not fit.
    // Rounding came first: 32767.4 passes, 32767.5 has become 32768 and is refused.
    if (!(v >= -32768.0 && v <= 32767.0)) return std::nullopt;
    return int16_t(v);
}

std::string withoutQuotes(std::string_view field) {
    // Below two characters, size() - 2 would wrap round to a huge length.
    if (field.size() < 2) return {};
    return std::string(field.substr(1, field.size() - 2));
}

}  // namespace tumbrix
