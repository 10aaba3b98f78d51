/*
 * Turns the text of a drawn level into a list of items at world positions, writes that list as
 * level text, and counts and checks what it holds. parseSource runs two passes over one Source:
 * readSource collects the header values, legend, sign texts and raw layers, then placeItems looks
 * the drawn characters up and fills level.items. Placing relies on the complete legend, origin and
 * list of sign texts, so it follows the reading. levelText, census and checkDesign need only the
 * finished Level. Faults in the source are thrown as SourceError.
 */
#include "grid.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "level/code_setup.h"

namespace levelgrid {

namespace {

// The best chick count is saved in one byte.
constexpr int kMaxChicks = 255;

// What the game's loader makes of a code, for the census: the tool counts
// from the loader's own table, so the two can never disagree.
struct Made {
    int objects = 0, characters = 0, decorations = 0;
};
// Each field is 0 or 1, so census can add them up. The fields overlap: a sign is both an object
// and a character, and anything with a decoration picture counts as a decoration too. A code
// without a setup gives three zeros.
Made madeOf(int code) {
    const auto setup = tumbrix::codeSetup(int16_t(code));
    if (!setup) return {};
    using tumbrix::SetupKind;
    const bool character = setup->kind == SetupKind::kCharacter ||
                           setup->kind == SetupKind::kPlayer || setup->kind == SetupKind::kSign;
    const bool decoration = setup->kind == SetupKind::kNone || setup->decorationPic != 0;
    // The player counts as an object but not as a character, so it adds 1, 0 to the first two
    // fields.
    return {character || setup->kind == SetupKind::kObject ? 1 : 0,
            character && setup->kind != SetupKind::kPlayer ? 1 : 0, decoration ? 1 : 0};
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // A non-blank exists by now, so last is valid and not before first. For "  ab " first is 2 and
    // last is 3, which gives a length of 2.
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// std::stoi stops at the first character it can't use and reports how far it got. Text without a
// number and a number too big for int both throw, and both end as used == 0.
int toInt(const std::string& text, int line, const std::string& what) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Only blanks may follow the number: "12 " passes, "12x" leaves "x" and is refused.
    if (used == 0 || trim(text.substr(used)) != "")
        throw SourceError(line, what + " '" + text + "' is not a whole number");
    return value;
}

// "k = 3 22 12, 24 0 32": a character and its placements.
void addLegendEntry(Legend& legend, const std::string& value, int line) {
    // Without an '=' the key below is the whole value; the npos test then refuses it, before eq +
    // 1 is used.
    const auto eq = value.find('=');
    const std::string key = trim(value.substr(0, eq));
    if (eq == std::string::npos || key.size() != 1)
        throw SourceError(line, "a legend entry reads 'c = code dx dy[, code dx dy ...]'");
    std::vector<Placement> placements;
    std::stringstream parts(value.substr(eq + 1));
    std::string part;
    while (std::getline(parts, part, ',')) {
        std::istringstream fields(part);
        Placement p;
        std::string rest;
        // The second read has to fail: if a fourth field can be read, the placement is refused as
        // well.
        if (!(fields >> p.code >> p.dx >> p.dy) || (fields >> rest))
            throw SourceError(line, "a placement reads 'code dx dy', not '" + trim(part) + "'");
        placements.push_back(p);
    }
    // Replaces what the character stood for, a standard entry included; the placements are not
    // added to the old ones.
    legend[key[0]] = placements;
}

struct Layer {
    // Source line of rows[0], so a fault in row r is reported at firstLine + r.
    int firstLine = 0;
    std::vector<std::string> rows;
};

// Everything gathered from one source. The has... flags tell a value that was given from a
// default, so readSource can insist on the required keys.
struct Source {
    Level level;
    bool hasName = false, hasChicks = false, hasDifficulty = false;
    int originX = kOriginX, originY = kOriginY;
    Legend legend = standardLegend();
    std::vector<std::string> signTexts;
    // Stays 0 when there are no sign texts, so a wrong sign count is then reported for the source
    // as a whole.
    int lastSignLine = 0;
    std::vector<Layer> layers;
};

void readHeaderLine(Source& s, const std::string& key, const std::string& value, int line) {
    if (key == "name") {
        // levelText writes the name between double quotes in a comma-separated line and escapes
        // nothing, so neither character may occur in it.
        if (value.empty() || value.find_first_of(",\"") != std::string::npos)
            throw SourceError(line, "a level name is not empty and holds no comma or double quote");
        s.level.name = value;
        s.hasName = true;
    } else if (key == "chicks") {
        s.level.chicksNeeded = toInt(value, line, "the chick count");
        if (s.level.chicksNeeded < 1)
            throw SourceError(line, "a level asks for at least one chick");
        s.hasChicks = true;
    } else if (key == "difficulty") {
        s.level.difficulty = toInt(value, line, "the difficulty");
        if (s.level.difficulty < 0 || s.level.difficulty > 10)
            throw SourceError(line, "the difficulty lies from 0 to 10");
        s.hasDifficulty = true;
    } else if (key == "origin") {
        std::istringstream fields(value);
        if (!(fields >> s.originX >> s.originY)) throw SourceError(line, "origin reads 'x y'");
    } else if (key == "endless") {
        // Only the exact word "yes" turns this on; other values turn it off without an error.
        s.level.endless = value == "yes";
    } else if (key == "legend") {
        addLegendEntry(s.legend, value, line);
    } else if (key == "sign") {
        if (value.empty()) throw SourceError(line, "a sign text is not empty");
        // The text is drawn small beside its sign, which stands near the
        // sheep in the middle of the screen: a longer line runs off the edge.
        constexpr size_t kLongestSign = 70;
        if (value.size() > kLongestSign)
            throw SourceError(line, "a sign text of " + std::to_string(value.size()) +
                                        " characters runs off the screen; keep it to " +
                                        std::to_string(kLongestSign));
        s.signTexts.push_back(value);
        s.lastSignLine = line;
    } else {
        throw SourceError(line, "unknown key '" + key + "'");
    }
}

// Splits the source into header lines and layers. The first "grid:" ends the header for good, so
// keys have to come before it; a later "grid:" starts another layer.
Source readSource(const std::string& text) {
    Source s;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    bool inGrid = false;
    while (std::getline(in, raw)) {
        ++line;
        // getline removes only the LF. With a CR left on, "grid:" would not match in a CR LF
        // source and the CR would be drawn as a character.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw == "grid:") {
            s.layers.push_back({line + 1, {}});
            inGrid = true;
        } else if (inGrid) {
            // Everything up to the next "grid:" is drawing, even '#' and ':'.
            s.layers.back().rows.push_back(raw);
        } else if (trim(raw).empty() || trim(raw)[0] == '#') {
            continue;
        } else {
            // The first colon separates key and value, so a sign text may hold colons itself.
            const auto colon = raw.find(':');
            if (colon == std::string::npos)
                throw SourceError(line, "expected 'key: value' or 'grid:'");
            readHeaderLine(s, trim(raw.substr(0, colon)), trim(raw.substr(colon + 1)), line);
        }
    }
    if (!s.hasName) throw SourceError(0, "the source has no 'name:'");
    if (!s.hasChicks) throw SourceError(0, "the source has no 'chicks:'");
    if (!s.hasDifficulty) throw SourceError(0, "the source has no 'difficulty:'");
    if (s.layers.empty()) throw SourceError(0, "the source has no 'grid:'");
    return s;
}

// Places every drawn character, column by column from the left and each
// column from the top, so the level text reads the way the level is walked
// and the signs take their texts in that order.
void placeItems(Source& s) {
    size_t signs = 0;
    // Layers are placed one after the other from the same origin, so they lie on top of each
    // other. The signs of a second layer take their texts after those of the first.
    for (const Layer& layer : s.layers) {
        size_t width = 0;
        for (const std::string& row : layer.rows) width = std::max(width, row.size());
        for (size_t col = 0; col < width; ++col) {
            for (size_t row = 0; row < layer.rows.size(); ++row) {
                // Rows may differ in length; a short one counts as blank up to the width of the
                // longest.
                const char c = col < layer.rows[row].size() ? layer.rows[row][col] : ' ';
                if (c == ' ' || c == '.') continue;
                const auto entry = s.legend.find(c);
                if (entry == s.legend.end())
                    throw SourceError(layer.firstLine + int(row),
                                      "column " + std::to_string(col + 1) +
                                          ": no legend entry for '" + std::string(1, c) + "'");
                // With the default origin, a 'c' in column index 3 and row index 2 has its cell at
                // 6592, 8128; its offset of 22, 44 then puts the chick at 6614, 8172.
                const int x = s.originX + kCell * int(col), y = s.originY + kCell * int(row);
                for (const Placement& p : entry->second) {
                    std::string text;
                    if (p.code == code::kSign && signs < s.signTexts.size())
                        text = s.signTexts[signs];
                    // Goes on counting when the texts have run out, so the check at the end can
                    // name the true number of signs. It goes by code, so signs drawn with a
                    // level's own legend characters count too.
                    signs += p.code == code::kSign;
                    s.level.items.push_back({p.code, x + p.dx, y + p.dy, text});
                }
            }
        }
    }
    // Decorations are drawn in the order of the text, so the cave backdrop goes
    // first: under it signboards, arches and flowers would vanish. It makes
    // no object or character, so moving it changes nothing else.
    std::stable_partition(s.level.items.begin(), s.level.items.end(),
                          [](const Item& i) { return i.code == code::kDarkEarth; });
    if (signs != s.signTexts.size())
        throw SourceError(s.lastSignLine, "the drawing has " + std::to_string(signs) +
                                              " signs and the source " +
                                              std::to_string(s.signTexts.size()) + " sign texts");
}

}  // namespace

Level parseSource(const std::string& source) {
    Source s = readSource(source);
    placeItems(s);
    return s.level;
}

std::string levelText(const Level& level) {
    // Gives for example 12,"Meadow",3 as the first line.
    std::string out = std::to_string(level.chicksNeeded) + ",\"" + level.name + "\"," +
                      std::to_string(level.difficulty) + "\r\n";
    for (const Item& item : level.items) {
        out += std::to_string(item.code) + "," + std::to_string(item.x) + "," +
               std::to_string(item.y) + "\r\n";
        // The code decides, not whether there is text, so a sign is always followed by its text
        // line.
        if (item.code == code::kSign) out += "\"" + item.text + "\"\r\n";
    }
    return out + "0,0,0\r\n";
}

// Comparisons add 0 or 1. The counts by code come from this tool's own constants, the last three
// from madeOf.
Census census(const Level& level) {
    Census c;
    for (const Item& item : level.items) {
        c.players += item.code == code::kPlayer;
        c.exits += item.code == code::kExit;
        c.chicks += item.code == code::kChick || item.code == code::kSleepingChick;
        c.eggs += item.code == code::kEgg;
        c.signs += item.code == code::kSign;
        const Made made = madeOf(item.code);
        c.objects += made.objects;
        c.characters += made.characters;
        c.decorations += made.decorations;
    }
    // Needs the final egg count, so it follows the loop: 3 awake, 2 asleep and 2 eggs make 5 + 8 =
    // 13.
    c.chicks += 4 * c.eggs;
    return c;
}

void checkDesign(const Level& level) {
    const Census c = census(level);
    if (c.players != 1)
        throw SourceError(
            0, "a level has exactly one sheep ('P'), this one " + std::to_string(c.players));
    if (c.exits == 0) throw SourceError(0, "the level has no exit ('X')");
    if (c.chicks > kMaxChicks)
        throw SourceError(0, "the level holds " + std::to_string(c.chicks) +
                                 " chicks counting the hatched ones; at most " +
                                 std::to_string(kMaxChicks) + " can be counted");
    if (!level.endless && c.chicks < level.chicksNeeded)
        throw SourceError(0, "the level asks for " + std::to_string(level.chicksNeeded) +
                                 " chicks and holds only " + std::to_string(c.chicks));
    // The reverse of the rule above: an endless level with 13 chicks has to ask for at least 14.
    if (level.endless && c.chicks >= level.chicksNeeded)
        throw SourceError(0, "an endless level asks for more chicks than it holds");
}

}  // namespace levelgrid
