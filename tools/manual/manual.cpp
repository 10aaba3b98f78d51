// Makes the manual page tumbrix(6) and the text of `tumbrix --help` from one
// readable source (doc/tumbrix.6.txt), so the two never drift apart.
//   manual SOURCE VERSION DATE OUT.6 OUT_HELP.inc
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// read lets an entry in only with 2 cells for an option or 4 for a key, so the writers index cells
// without checking. The last cell may hold line breaks from continuation lines.
struct Entry {
    std::vector<std::string> cells;  // option and text, or keys, pad and two uses
};

struct Group {
    std::string title;
    std::vector<Entry> entries;
};

// Filled by read, which insists on all parts but files; manPage leaves that section out when it is
// empty.
struct Manual {
    std::string name;
    std::vector<std::string> description, files;  // paragraphs
    std::vector<Group> options;
    std::vector<Entry> keys;
};

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::vector<std::string> splitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '|')) cells.push_back(trim(cell));
    // getline yields nothing after a final bar, so the last empty cell is added by hand: "q|||"
    // gives "q" and two empty cells, and this makes the fourth.
    if (!line.empty() && line.back() == '|') cells.push_back("");
    return cells;
}

[[noreturn]] void fail(int line, const std::string& why) {
    std::cerr << "manual: line " << line << ": " << why << "\n";
    std::exit(1);
}

// A small state machine: a heading sets block, and the lines after it are stored according to that
// block. Headings are tested first, so a text line that begins with "name:" or "options:" is taken
// as a heading too.
Manual read(std::istream& in) {
    Manual m;
    std::string line, block;
    std::vector<std::string>* paragraphs = nullptr;
    bool fresh = true;  // the next text line starts a paragraph
    for (int number = 1; std::getline(in, line); ++number) {
        // Tested before trimming, so only a '#' in the first column makes a comment.
        if (line.starts_with("#")) continue;
        const std::string t = trim(line);
        auto starts = [&](const char* word) { return t.starts_with(word); };
        if (starts("name:")) {
            m.name = trim(t.substr(5));
            block = "name";
        } else if (t == "description:" || t == "files:") {
            // Points into m and is set together with block = "text", the one block that uses it,
            // so it is not null there.
            paragraphs = t == "files:" ? &m.files : &m.description;
            block = "text";
            fresh = true;
        } else if (starts("options:")) {
            m.options.push_back({trim(t.substr(8)), {}});
            block = "options";
        } else if (t == "keys:") {
            block = "keys";
        } else if (t.empty()) {
            // A blank line ends a paragraph; among options and keys it has no effect.
            fresh = true;
        } else if (block == "text") {
            if (fresh)
                paragraphs->push_back(t);
            else
                paragraphs->back() += " " + t;
            fresh = false;
        } else if (block == "options" || block == "keys") {
            std::vector<Entry>& list = block == "keys" ? m.keys : m.options.back().entries;
            std::vector<std::string> cells = splitCells(t);
            // Comes before the cell count, which a continuation need not meet. What follows the
            // first bar is kept whole, further bars included.
            if (t.starts_with("|")) {
                if (list.empty()) fail(number, "a continuation with nothing before it");
                // The line break survives into helpText, which prints the parts on separate lines,
                // while roff turns it into a blank.
                list.back().cells.back() += "\n" + trim(t.substr(1));
                continue;
            }
            const size_t want = block == "keys" ? 4 : 2;
            if (cells.size() != want) fail(number, "expected " + std::to_string(want) + " cells");
            list.push_back({cells});
        } else {
            fail(number, "text outside a block");
        }
    }
    if (m.name.empty() || m.description.empty() || m.options.empty() || m.keys.empty())
        fail(0, "name, description, options and keys are all needed");
    return m;
}

// The --help text: options in two columns, continuation lines under the text.
std::string helpText(const Manual& m) {
    std::string out = "Usage: tumbrix [options]\n";
    // The text column sits two blanks past the longest option, so no option
    // runs into its own text.
    int width = 20;
    // An option of 24 characters makes the width 26; options up to 18 characters leave it at 20.
    for (const Group& g : m.options)
        for (const Entry& e : g.entries) width = std::max(width, int(e.cells[0].size()) + 2);
    for (const Group& g : m.options) {
        out += g.title + ":\n";
        for (const Entry& e : g.entries) {
            std::stringstream text(e.cells[1]);
            std::string piece;
            bool first = true;
            while (std::getline(text, piece)) {
                char buffer[512];
                // The star takes the column width from the argument list. Continuation lines pass
                // an empty option, which is padded just the same and so keeps their text in the
                // column.
                std::snprintf(buffer, sizeof buffer, "  %-*s%s\n", width,
                              first ? e.cells[0].c_str() : "", piece.c_str());
                out += buffer;
                first = false;
            }
        }
    }
    return out;
}

// Text as roff: backslashes and hyphens escaped, no line starting with a dot.
std::string roff(std::string s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else if (c == '\n')
            out += ' ';
        else
            out += c;
    }
    // A leading dot or single quote would make roff read the line as a request; \& prints nothing
    // but moves it off the start. Testing the first character is enough, as line breaks have
    // become blanks above.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

std::string manPage(const Manual& m, const std::string& version, const std::string& date) {
    std::string out = ".TH TUMBRIX 6 \"" + date + "\" \"tumbrix " + version + "\" \"Games\"\n";
    out += ".SH NAME\ntumbrix \\- " + roff(m.name) + "\n";
    out += ".SH SYNOPSIS\n.B tumbrix\n[\\fIoptions\\fR]\n";
    out += ".SH DESCRIPTION\n";
    // .PP goes between paragraphs only, since .SH already starts the first one.
    for (size_t i = 0; i < m.description.size(); ++i)
        out += (i ? ".PP\n" : "") + roff(m.description[i]) + "\n";
    out += ".SH OPTIONS\n";
    for (const Group& g : m.options) {
        out += ".SS " + roff(g.title) + "\n";
        for (const Entry& e : g.entries) {
            // The option in bold, what it takes in italics.
            const std::string& option = e.cells[0];
            // "--level 5" becomes a bold "--level" and an italic "5". Without a blank, space is
            // npos and the whole option is bold.
            const size_t space = option.find(' ');
            out += ".TP\n\\fB" + roff(option.substr(0, space)) + "\\fR";
            if (space != std::string::npos)
                out += " \\fI" + roff(option.substr(space + 1)) + "\\fR";
            out += '\n';
            out += roff(e.cells[1]);
            out += '\n';
        }
    }
    out += ".SH KEYS\n";
    for (const Entry& e : m.keys) {
        out += ".TP\n.B " + roff(e.cells[0]) + "\n";
        // Empty cells are skipped, and a blank is put in only after an earlier use: pad "A", level
        // "jump" and no menu use give "Pad: A. In a level: jump."
        std::string uses;
        if (!e.cells[1].empty()) uses += "Pad: " + e.cells[1] + ".";
        if (!e.cells[2].empty())
            uses += std::string(uses.empty() ? "" : " ") + "In a level: " + e.cells[2] + ".";
        if (!e.cells[3].empty())
            uses += std::string(uses.empty() ? "" : " ") + "In the menus: " + e.cells[3] + ".";
        out += roff(uses) + "\n";
    }
    if (!m.files.empty()) {
        out += ".SH FILES\n";
        for (size_t i = 0; i < m.files.size(); ++i)
            out += (i ? ".PP\n" : "") + roff(m.files[i]) + "\n";
    }
    out += ".SH AUTHORS\nThe Tumbrix team.\n";
    return out;
}

// The help text as a C++ string literal, one line per source line.
std::string literal(const std::string& text) {
    std::string out;
    std::stringstream in(text);
    std::string line;
    // C++ joins neighbouring string literals, so the lines written here form one string when the
    // output is included.
    while (std::getline(in, line)) {
        out += "\"";
        for (char c : line) {
            // Quotes and backslashes would otherwise end the literal or start an escape.
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += "\\n\"\n";
    }
    return out;
}

bool write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Writes are buffered, so a failure such as a full disk may show only at the flush; the stream
    // is tested after it.
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    // The program's name and five arguments. Wrong usage returns 2, a failure while working 1.
    if (argc != 6) {
        std::cerr << "usage: manual SOURCE VERSION DATE OUT.6 OUT_HELP.inc\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "manual: cannot read " << argv[1] << "\n";
        return 1;
    }
    const Manual m = read(in);
    // The page is written first; if that fails, the help text is not attempted. Faults in the
    // source have already ended the program inside read, before either output is opened.
    if (!write(argv[4], manPage(m, argv[2], argv[3])) || !write(argv[5], literal(helpText(m)))) {
        std::cerr << "manual: cannot write the outputs\n";
        return 1;
    }
    return 0;
}
