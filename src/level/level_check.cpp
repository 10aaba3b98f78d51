/*
 * Walks a level text in the loader's reading order without building a world, and returns the first
 * breach of a limit it meets, or nothing. CheckedText hands out the lines and knows their numbers;
 * Checker pulls them one at a time, counts table entries by each code's set-up and tracks the
 * highest and lowest y. Size and line ends are checked before reading, and what depends on the
 * full level waits until reading stops.
 */
#include "level/level_check.h"

#include <algorithm>
#include <vector>

#include "level/code_setup.h"
#include "level/level_text.h"
#include "level/world_tables.h"

namespace tumbrix {

namespace {

// How far below the level a falling sheep is lost, and its fastest fall.
constexpr long kLostBelowBottom = 1000;
constexpr long kFastestFall = 20;

using L = LoadLayout;

// Takes a long so that callers can add offsets before the range is tested: x -32500 less 368
// arrives as -32868 and fails, where a 16-bit result would have wrapped.
bool fits16(long v) {
    return v >= -32768 && v <= 32767;
}

// Reads a text line by line as the loader does, knowing where each line
// stands in the text as an editor numbers it.
class CheckedText {
  public:
    // Notes a line number for each byte. A CR LF pair counts once, at its LF, so "a", CR, LF, "b"
    // gives 1, 1, 1, 2; a lone CR also ends a line.
    explicit CheckedText(std::span<const uint8_t> text)
        : text_(text), lineOfByte_(text.size() + 1, 1) {
        int line = 1;
        for (size_t i = 0; i < text.size(); ++i) {
            lineOfByte_[i] = line;
            const bool crlf = text[i] == 13 && i + 1 < text.size() && text[i + 1] == 10;
            if ((text[i] == 13 && !crlf) || text[i] == 10) ++line;
        }
        // The extra entry keeps line() within the table when start_ stands at the end of the text.
        lineOfByte_[text.size()] = line;
    }

    // The line number of the first lone LF (one without a CR before it), or 0.
    int firstLoneLf() const {
        for (size_t i = 0; i < text_.size(); ++i)
            if (text_[i] == 10 && (i == 0 || text_[i - 1] != 13)) return lineOfByte_[i];
        return 0;
    }

    // The next line into the fields; false at the end of the text.
    bool next() {
        // Saved before the read moves pos_, so line() names the line just read and, after a failed
        // read, start_ marks where the unread rest begins.
        start_ = pos_;
        const std::string l = readLevelLine(text_, pos_, end_);
        if (end_) return false;
        line_ = l;
        splitLevelLine(l, f1, f2, f3);
        return true;
    }

    // At the end: whether the rest held more than padding, so that a line
    // was lost for want of its line end.
    bool lostUnterminatedLine() const {
        return std::any_of(text_.begin() + start_, text_.end(),
                           [](uint8_t b) { return b != 0 && b != ' ' && b != '\t' && b != 10; });
    }

    int line() const { return lineOfByte_[size_t(start_)]; }
    const std::string& text() const { return line_; }
    std::string f1, f2, f3;

  private:
    std::span<const uint8_t> text_;
    std::vector<int> lineOfByte_;
    int pos_ = 0;
    int start_ = 0;
    bool end_ = false;
    std::string line_;
};

class Checker {
  public:
    explicit Checker(std::span<const uint8_t> text) : text_(text) {}

    // Meant for one call per Checker, since the counters and the reader's position are not reset.
    std::optional<LevelTextError> run() {
        if (text_.size() > size_t(kMaxLevelTextBytes))
            return whole("the text has " + std::to_string(text_.size()) +
                         " bytes; a level text holds at most " +
                         std::to_string(kMaxLevelTextBytes));
        // Scans the whole text, so a lone LF is refused even after the end line. It comes before
        // reading because joined lines would make later messages misleading.
        if (const int at = reader_.firstLoneLf())
            return LevelTextError{
                at,
                "a line ends in a lone LF, which the reader drops (joining the lines); "
                "end lines with CR LF"};
        if (!reader_.next())
            return whole("the text has no header line (chicks,\"name\",difficulty)");
        if (auto e = number(reader_.f1, "the chick count")) return e;
        if (auto e = number(reader_.f3, "the difficulty")) return e;
        while (reader_.next()) {
            if (auto e = objectLine()) return e;
            if (ended_) break;
        }
        // Reached without an end code, which is allowed as long as no content is left over. After
        // an end code the rest is ignored, as the loader stops there too.
        if (!ended_ && reader_.lostUnterminatedLine())
            return at(reader_.line(), "the last line has no line end, so it is never read");
        return finish();
    }

  private:
    static LevelTextError whole(std::string message) { return {0, std::move(message)}; }
    static LevelTextError at(int line, std::string message) { return {line, std::move(message)}; }

    // An empty result means the field converted, which is what lets objectLine dereference
    // levelNumber without testing it again.
    std::optional<LevelTextError> number(const std::string& field, const std::string& what) {
        if (levelNumber(field)) return std::nullopt;
        return at(reader_.line(), what + " '" + field + "' lies outside -32768 to 32767");
    }

    std::optional<LevelTextError> objectLine() {
        if (auto e = number(reader_.f1, "the code")) return e;
        const int16_t code = *levelNumber(reader_.f1);
        // Tested before x and y are checked, so an end line needs no valid coordinates.
        if (code == Code::kEnd) {
            ended_ = true;
            return std::nullopt;
        }
        if (auto e = number(reader_.f2, "x")) return e;
        if (auto e = number(reader_.f3, "y")) return e;
        // Line, x and y are copied before count runs, because a sign makes count read the next
        // line and replace the reader's fields and position.
        const int line = reader_.line();
        const int16_t x = *levelNumber(reader_.f2);
        const int16_t y = *levelNumber(reader_.f3);
        if (auto s = codeSetup(code))
            if (auto e = count(*s, line, x, y)) return e;
        // Strict comparisons keep the first line that reached the extreme, and that line is the
        // one named in an error.
        if (y < minY_) minY_ = y, minYLine_ = line;
        if (y > maxY_) maxY_ = y, maxYLine_ = line;
        return std::nullopt;
    }

    // Adds one line's entries, then tests the totals, so a table filled exactly to its limit
    // passes. A grass block costs an object and a decoration; a sign costs an object, a character
    // and a decoration.
    std::optional<LevelTextError> count(const CodeSetup& s, int line, int16_t x, int16_t y) {
        switch (s.kind) {
            case SetupKind::kNone:
                break;
            case SetupKind::kObject:
                ++objects_;
                break;
            case SetupKind::kCharacter:
                ++objects_, ++characters_;
                break;
            case SetupKind::kPlayer:
                // Line numbers start at 1, so a zero playerLine_ doubles as "no player yet".
                if (playerLine_)
                    return at(line, "a second player (code 2); the first is on line " +
                                        std::to_string(playerLine_));
                playerLine_ = line;
                ++objects_;
                // An x of -32400 still passes, as -32400 - 368 = -32768; for y the lowest is
                // -32500.
                if (!fits16(long(x) - L::kViewDx) || !fits16(long(y) - L::kViewDy))
                    return at(line, "the player at (" + std::to_string(x) + ", " +
                                        std::to_string(y) +
                                        ") puts the view outside -32768 to 32767");
                break;
            case SetupKind::kSign:
                ++objects_, ++characters_;
                if (++signs_ > kMaxSigns)
                    return at(line, "more than " + std::to_string(kMaxSigns) + " signs");
                // Consumes the text line as the loader does; otherwise it would be taken for the
                // next object line.
                if (auto e = signText(line)) return e;
                break;
        }
        if (s.decorationPic) ++decorations_;
        if (objects_ > kMaxObjects)
            return at(line, "more than " + std::to_string(kMaxObjects) + " objects");
        if (characters_ > kMaxCharacters)
            return at(line, "more than " + std::to_string(kMaxCharacters) +
                                " characters besides the player");
        if (decorations_ > kMaxDecorations)
            return at(line, "more than " + std::to_string(kMaxDecorations) + " decorations");
        return std::nullopt;
    }

    std::optional<LevelTextError> signText(int signLine) {
        if (!reader_.next()) return at(signLine, "the sign (code 99) has no text line after it");
        // The emptiness test must come first, as front() needs a character. The raw line is
        // examined, so a space before the quote fails.
        if (reader_.text().empty() || reader_.text().front() != '"')
            return at(reader_.line(), "the text of the sign on line " + std::to_string(signLine) +
                                          " must start with a double quote");
        return std::nullopt;
    }

    // Runs once the extremes are final. The lowest y that passes is -32568 and the highest 31347,
    // since 31347 + 400 + 1000 + 20 = 32767.
    std::optional<LevelTextError> finish() const {
        if (!playerLine_) return whole("the level has no player (a code-2 line)");
        if (!fits16(long(minY_) - L::kExtentAbove))
            return at(minYLine_, "y " + std::to_string(minY_) +
                                     " lies too far up: the level's top, y - 200, "
                                     "passes -32768");
        // A sheep that falls out of the level is lost once it is more than
        // 1000 below the bottom; it must get there in 16 bits, at its
        // fastest fall, or it wraps round to the top and falls for ever.
        if (!fits16(long(maxY_) + L::kExtentBelow + kLostBelowBottom + kFastestFall))
            return at(maxYLine_, "y " + std::to_string(maxY_) +
                                     " lies too far down: a sheep falling out of the level, "
                                     "lost below y + 1420, would pass 32767");
        return std::nullopt;
    }

    std::span<const uint8_t> text_;
    // Initialised from text_, so it must stay declared after it.
    CheckedText reader_{text_};
    bool ended_ = false;
    int objects_ = 0, characters_ = 0, decorations_ = 0, signs_ = 0;
    int playerLine_ = 0;
    // Neither start value can fail in finish (30000 - 200 and 0 + 1420 both fit), so an extent
    // error has a recorded line to name.
    int16_t minY_ = L::kMinYStart, maxY_ = L::kMaxYStart;  // as the loader starts them
    int minYLine_ = 0, maxYLine_ = 0;
};

}  // namespace

std::optional<LevelTextError> checkLevelText(std::span<const uint8_t> text) {
    return Checker(text).run();
}

std::optional<LevelTextError> checkLevelText(std::string_view text) {
    return checkLevelText(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string describe(const LevelTextError& error) {
    if (error.line == 0) return error.message;
    return "line " + std::to_string(error.line) + ": " + error.message;
}

}  // namespace tumbrix
