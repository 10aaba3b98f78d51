/*
 * Turns the text of the settings file into a Controls value, and writes that file when it is
 * missing. The text is cut into lines, a line into name and value, and a binding list into items;
 * whichever step fails passes a fault message back up. The built-in default text goes through the
 * same parser, and the player's file is then read over a copy of that result, so a setting it
 * leaves out keeps its default. Loading sits on top and returns a usable Controls even when the
 * file cannot be read or written.
 */
#include "platform/controls_file.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "platform/files.h"

namespace tumbrix {

namespace {

// Indexed by Action, so the order here must match the enum.
constexpr std::string_view kActionNames[kActionCount] = {
    "left", "right", "up",  "down",  "choose",     "back",       "restart",
    "next", "win",   "fps", "pause", "screenshot", "fullscreen",
};

// This text is also the source of the defaults: defaults() parses it and discards the problems, so
// a mistyped action line here would silently leave that action without bindings.
constexpr std::string_view kDefaultText = R"(# Tumbrix controls and display settings.
# This file was written with the defaults on the first run; edit it freely.
# A line the game cannot read is reported when it starts and keeps its default.
#
# Each action takes a list of keys and pad buttons, separated by commas.
# Keys go by their SDL names: Left, Keypad 8, Return, Escape, Space, F1, ...
# A letter or digit is the key that types it on your keyboard layout; every
# other key is taken by its place on the keyboard. The settings page's
# "movement keys" still chooses between the arrows and the keypad; any other
# key you give to left, right, up or down steers in both settings.
# Pad buttons: pad a, pad b, pad x, pad y, pad back, pad start, pad guide,
# pad leftshoulder, pad rightshoulder, pad leftstick, pad rightstick,
# pad dpup, pad dpdown, pad dpleft, pad dpright. "level pad ..." acts only
# while a level is played, "menu pad ..." only outside one. The left stick
# always moves like the D-pad.

# Walk, jump (at the open exit: leave the level) and move in the menus.
left = Left, Keypad 4, pad dpleft
right = Right, Keypad 6, pad dpright
up = Up, Keypad 8, pad dpup, level pad a
down = Down, Keypad 2, pad dpdown
# Choose in the menus.
choose = Return, Keypad Enter, menu pad a, menu pad start
# Back to the level selection, leave a page.
back = Escape, pad b, pad back
# Restart the level (also on the result panel).
restart = R, pad y
# Next level on the result panel; also chooses in the menus.
next = Space, menu pad a
# Show the win picture again in the level selection (once the game is won).
win = W
# Show the frame rate during a level.
fps = F1
# Pause a level; the same key goes on.
pause = P, Pause, level pad start
# Save the picture on screen as a PNG in your Pictures folder (Tumbrix).
screenshot = F12
# Full screen or window (Alt+Enter does the same).
fullscreen = F11

# Pause a level when the game loses the focus: true or false.
pause_on_focus_loss = false
# How the picture fills a bigger screen: sharp (even pixels, smoothed to fit),
# integer (whole steps only, black borders) or stretch (nearest pixels to fit).
scale = sharp
)";

// The carriage return is in the set so that lines ending in CR LF parse like plain ones. Text made
// only of blanks gives an empty view.
std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == s.npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// One item of a binding list: "Keypad Enter", "pad a", "level pad start".
bool parseBinding(std::string_view item, const NameCheck& names, Binding& b, std::string& fault) {
    // Takes the first word off item and leaves the trimmed remainder there: "level pad start"
    // gives "level", then "pad", and item ends as "start". Once item is empty it returns an empty
    // word.
    auto word = [&item]() {
        const size_t space = item.find_first_of(" \t");
        const std::string_view w = item.substr(0, space);
        item = space == item.npos ? std::string_view{} : trim(item.substr(space));
        return w;
    };
    // Keeps the whole item, because word() eats into it and a key name such as "Keypad Enter" has
    // more than one word.
    std::string_view rest = item;
    std::string_view first = word();
    b = Binding{};
    if (first == "level" || first == "menu") {
        b.when = first == "level" ? Binding::When::InLevel : Binding::When::InMenus;
        if (word() != "pad") {
            fault = std::string("'")
                        .append(rest)
                        .append("' should read '")
                        .append(first)
                        .append(" pad BUTTON'");
            return false;
        }
        // From here a prefixed button takes the same path as a plain "pad" one, with item holding
        // just the button name.
        first = "pad";
    }
    if (first == "pad") {
        b.device = Binding::Device::Pad;
        b.name = std::string(item);
        if (!names.padButton(b.name)) {
            fault = "no pad button is called '" + b.name + "'";
            return false;
        }
        return true;
    }
    b.name = std::string(rest);
    if (!names.key(b.name)) {
        fault = "no key is called '" + b.name + "'";
        return false;
    }
    return true;
}

// Empty items are skipped, so "Left,,Right," gives two bindings, and an empty value gives none,
// which succeeds and unbinds the action. The first bad item fails the whole list.
bool parseBindings(std::string_view value, const NameCheck& names, std::vector<Binding>& out,
                   std::string& fault) {
    out.clear();
    while (!value.empty()) {
        const size_t comma = value.find(',');
        const std::string_view item = trim(value.substr(0, comma));
        value = comma == value.npos ? std::string_view{} : value.substr(comma + 1);
        if (item.empty()) continue;
        Binding b;
        if (!parseBinding(item, names, b, fault)) return false;
        out.push_back(std::move(b));
    }
    return true;
}

bool parseSetting(Controls& c, std::string_view word, std::string_view value,
                  const NameCheck& names, std::string& fault) {
    for (size_t a = 0; a < kActionCount; ++a) {
        if (word != kActionNames[a]) continue;
        // The list is built aside and moved in only after every item has parsed, so one bad name
        // leaves the action's previous bindings whole. A good list replaces them rather than
        // adding to them.
        std::vector<Binding> list;
        if (!parseBindings(value, names, list, fault)) return false;
        c.bindings[a] = std::move(list);
        return true;
    }
    if (word == "pause_on_focus_loss") {
        if (value != "true" && value != "false") {
            fault = "pause_on_focus_loss is true or false, not '" + std::string(value) + "'";
            return false;
        }
        c.pauseOnFocusLoss = value == "true";
        return true;
    }
    if (word == "scale") {
        const auto mode = scaleModeOfName(value);
        if (!mode) {
            fault = "scale is sharp, integer or stretch, not '" + std::string(value) + "'";
            return false;
        }
        c.scale = *mode;
        return true;
    }
    fault = "unknown setting '" + std::string(word) + "'";
    return false;
}

Controls parseOver(Controls c, std::string_view text, const NameCheck& names,
                   std::vector<std::string>& problems) {
    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in a text editor.
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        // Only the first equals sign splits the line; a later one belongs to the value.
        const size_t eq = line.find('=');
        std::string fault;
        if (eq == line.npos)
            fault = "expected 'name = value'";
        else
            parseSetting(c, trim(line.substr(0, eq)), trim(line.substr(eq + 1)), names, fault);
        // An empty fault stands for success, which is why the result of parseSetting is not looked
        // at. Each of its failing paths must therefore set a message.
        if (!fault.empty())
            problems.push_back("line " + std::to_string(number) + ": " + fault +
                               " (the default stays)");
    }
    return c;
}

// The defaults are the default file itself, read with names that all exist.
const Controls& defaults() {
    // Parsed once, on first use, and shared by later calls. Accepting every name keeps the
    // defaults independent of the NameCheck a caller passes.
    static const Controls c = [] {
        std::vector<std::string> unused;
        const NameCheck any{[](std::string_view) { return true; },
                            [](std::string_view) { return true; }};
        return parseOver(Controls{}, kDefaultText, any, unused);
    }();
    return c;
}

}  // namespace

std::string_view actionName(Action a) {
    return kActionNames[size_t(a)];
}

std::string defaultControlsText() {
    return std::string(kDefaultText);
}

Controls defaultControls() {
    return defaults();
}

Controls parseControls(std::string_view text, const NameCheck& names,
                       std::vector<std::string>& problems) {
    return parseOver(defaults(), text, names, problems);
}

// A relative XDG_CONFIG_HOME is ignored and HOME is tried next. With neither usable, the path is
// relative to the working directory.
std::string controlsPath() {
    namespace fs = std::filesystem;
    fs::path dir;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        dir = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = fs::path(home) / ".config";
    else
        dir = ".";
    return (dir / "tumbrix" / "controls.ini").string();
}

Controls loadControls(const NameCheck& names, std::ostream& err) {
    const std::string path = controlsPath();
    std::vector<uint8_t> bytes;
    std::string error;
    // A controls file is a few lines; anything near this size is not one.
    constexpr size_t kMaxControlsBytes = 64 * 1024;
    switch (readWholeFile(path, bytes, error, kMaxControlsBytes)) {
        case ReadStatus::kMissing: {
            // ec is not examined, since a folder that could not be made shows up as a failed write
            // just below. That failure is only reported; the defaults apply either way.
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            const std::string text = defaultControlsText();
            std::string reason;
            if (!replaceFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                             error, reason))
                err << "tumbrix: cannot write " << path << ": " << error << "\n";
            return defaults();
        }
        // Nothing is written here, so a file that exists but could not be read is not replaced by
        // the defaults.
        case ReadStatus::kFailed:
            err << "tumbrix: cannot read " << path << ": " << error << " (using the defaults)\n";
            return defaults();
        case ReadStatus::kRead:
            break;
    }
    std::vector<std::string> problems;
    Controls c =
        parseControls({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, names, problems);
    for (const std::string& p : problems) err << "tumbrix: " << path << " " << p << "\n";
    return c;
}

}  // namespace tumbrix
