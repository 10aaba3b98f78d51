// Renders the game's pictures from their SVG sources.
//
//   svgbmp render OUTDIR [--icons ICONDIR] FILE.svg...
//       Each FILE (picN, level0, back2, back3, edges or sheep) becomes OUTDIR/NAME.bmp,
//       the 24-bit keyed bitmap the game loads; the document must declare
//       exactly the picture's size. sheep.svg also gives ICONDIR/tumbrix-N.png
//       for the desktop (N = 16, 32, 48, 64, 256). Any fault fails the run.
//   svgbmp sheet OUT.png SCALE FILE.bmp...
//       A contact sheet of the bitmaps, enlarged SCALE times.
//   svgbmp preview FILE.svg OUT.png [SCALE]
//       One picture as the game will see it, enlarged (default 4 times).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "image.h"
#include "render/picture_sizes.h"
#include "sheet.h"
#include "svg.h"

namespace {

namespace fs = std::filesystem;
using namespace svgbmp;

// The cast matters: toupper is undefined for negative values, which a plain char can hold.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The number after PIC, or 0.
int pictureNumber(const std::string& name) {
    // PIC12 gives 12. PIC alone, PIC07 and PIC1x give 0, and so does PIC1234: the length limit
    // leaves stoi at most three digits, so it cannot overflow.
    if (name.size() < 4 || name.rfind("PIC", 0) != 0) return 0;
    if (!std::all_of(name.begin() + 3, name.end(), [](char c) { return std::isdigit(c); }))
        return 0;
    if (name[3] == '0') return 0;
    return name.size() > 6 ? 0 : std::stoi(name.substr(3));
}

// Expects the upper-case name that nameOf makes. An empty result means the name is not one of the
// game's pictures, which gamePicture reports as a fault.
std::optional<Size> expectedSize(const std::string& name) {
    if (const int n = pictureNumber(name); n >= 1 && n <= tumbrix::kPictureCount) {
        const tumbrix::PictureSize s = tumbrix::pictureSize(n);
        return Size{s.width, s.height};
    }
    if (name == "LEVEL0") return Size{tumbrix::kThumbnailWidth, tumbrix::kThumbnailHeight};
    if (name == "BACK2")
        return Size{tumbrix::kGameBackgroundSize.width, tumbrix::kGameBackgroundSize.height};
    if (name == "BACK3")
        return Size{tumbrix::kMenuBackgroundSize.width, tumbrix::kMenuBackgroundSize.height};
    // writeIcons divides by this 64 to get its scales, so the two must change together.
    if (name == "SHEEP") return Size{64, 64};
    if (name == "EDGES") return Size{tumbrix::kEdgeSheetSize.width, tumbrix::kEdgeSheetSize.height};
    return std::nullopt;
}

// Backgrounds are flattened instead of keyed, so a gray equal to the key is left as it is in them.
bool isBackground(const std::string& name) {
    return name == "BACK2" || name == "BACK3";
}

// Drops the directory and extension, so art/pic7.svg becomes PIC7. The result serves for the size
// lookup and also as the output file's stem.
std::string nameOf(const std::string& path) {
    return upper(fs::path(path).stem().string());
}

// The picture as the game will load it.
std::optional<Image> gamePicture(const std::string& path, std::string* error) {
    // Checks run from cheap to costly: the name before the file is read, the declared size before
    // anything is rendered. Failures come back in two ways. An unreadable file or an include cycle
    // throws from loadDocument, while the rest set *error and return nothing, so callers must
    // handle both.
    const std::string name = nameOf(path);
    const std::optional<Size> expected = expectedSize(name);
    if (!expected) {
        *error = "no picture is named " + name;
        return std::nullopt;
    }
    const Document doc = loadDocument(path);
    const std::optional<Size> declared = declaredSize(doc, error);
    if (!declared) return std::nullopt;
    if (declared->width != expected->width || declared->height != expected->height) {
        *error = "is " + std::to_string(declared->width) + " x " +
                 std::to_string(declared->height) + " but " + name + " must be " +
                 std::to_string(expected->width) + " x " + std::to_string(expected->height);
        return std::nullopt;
    }
    // Scale 1.0 makes the image exactly the size just checked.
    const std::optional<Image> img = render(doc, 1.0, error);
    if (!img) return std::nullopt;
    return isBackground(name) ? flatten(*img) : applyKey(*img);
}

// Renders the drawing afresh for each size instead of resampling the bitmap, and keeps its soft
// alpha, since no key is applied. The scales run from 16 / 64 = 0.25 to 256 / 64 = 4. The output
// is px wide only because renderOne has already had the document checked as 64 x 64.
bool writeIcons(const std::string& path, const fs::path& dir, std::string* error) {
    const Document doc = loadDocument(path);
    fs::create_directories(dir);
    for (int px : {16, 32, 48, 64, 256}) {
        const std::optional<Image> img = render(doc, px / 64.0, error);
        const fs::path out = dir / ("tumbrix-" + std::to_string(px) + ".png");
        if (!img || !writePng(out.string(), *img)) {
            // render fills in its own message but writePng gives none, so an empty string here
            // means the write failed.
            if (error->empty()) *error = "cannot write " + out.string();
            return false;
        }
    }
    return true;
}

bool renderOne(const std::string& path, const fs::path& outDir, const fs::path& iconDir,
               std::string* error) {
    const std::optional<Image> img = gamePicture(path, error);
    if (!img) return false;
    const fs::path out = outDir / (nameOf(path) + ".bmp");
    if (!writeBitmap(out.string(), *img)) {
        *error = "cannot write " + out.string();
        return false;
    }
    // Read it back: what the game embeds is what was checked.
    const std::optional<Image> back = readBitmap(out.string());
    // Only the size is compared, not the pixels.
    if (!back || back->width != img->width || back->height != img->height) {
        *error = "wrote a bitmap that does not read back at its size";
        return false;
    }
    // The icons come last, so a fault there still leaves SHEEP.bmp written. An empty iconDir means
    // --icons was not given.
    if (nameOf(path) == "SHEEP" && !iconDir.empty()) return writeIcons(path, iconDir, error);
    return true;
}

// Only a missing OUTDIR or a failure to create it stops the run at once. Faults in single pictures
// are printed and counted, the remaining files are still rendered, and the exit code tells whether
// any failed.
int renderAll(const std::vector<std::string>& args) {
    if (args.empty()) throw std::runtime_error("render needs OUTDIR");
    const fs::path outDir = args[0];
    fs::path iconDir;
    std::vector<std::string> files;
    for (size_t i = 1; i < args.size(); ++i) {
        // The option may stand anywhere after OUTDIR. As the last argument, with no directory
        // after it, it is taken for a file name.
        if (args[i] == "--icons" && i + 1 < args.size())
            iconDir = args[++i];
        else
            files.push_back(args[i]);
    }
    fs::create_directories(outDir);
    int faults = 0;
    for (const std::string& f : files) {
        std::string error;
        bool ok = false;
        // Catching inside the loop turns a throw from one file into that file's fault only.
        try {
            ok = renderOne(f, outDir, iconDir, &error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!ok) {
            std::fprintf(stderr, "svgbmp: %s: %s\n", f.c_str(), error.c_str());
            ++faults;
        }
    }
    if (faults) std::fprintf(stderr, "svgbmp: %d picture(s) failed\n", faults);
    return faults ? 1 : 0;
}

// Pictures by number, then the other names.
bool sheetOrder(const SheetItem& a, const SheetItem& b) {
    // The labels have lost their PIC prefix, so it is put back to parse them: 7 gives 7, while
    // BACK2 becomes PICBACK2 and gives 0. Comparing numbers puts 2 before 10, which text order
    // would reverse.
    const int na = pictureNumber("PIC" + a.label), nb = pictureNumber("PIC" + b.label);
    if ((na > 0) != (nb > 0)) return na > 0;
    return na > 0 ? na < nb : a.label < b.label;
}

int sheet(const std::vector<std::string>& args) {
    if (args.size() < 2) throw std::runtime_error("sheet needs OUT.png and SCALE");
    // stoi throws when the text does not start with a number, and main reports it.
    const int scale = std::stoi(args[1]);
    std::vector<SheetItem> items;
    for (size_t i = 2; i < args.size(); ++i) {
        std::optional<Image> img = readBitmap(args[i]);
        if (!img) throw std::runtime_error("cannot read " + args[i]);
        std::string label = nameOf(args[i]);
        // Shortens PIC12 to 12 for the caption; sheetOrder relies on this form.
        if (pictureNumber(label)) label = label.substr(3);
        items.push_back({label, std::move(*img)});
    }
    std::sort(items.begin(), items.end(), sheetOrder);
    return writeSheet(args[0], items, scale, 1800) ? 0 : 1;
}

// Takes the same path as render, so wrong names and sizes fail here too and the hard key edges
// show.
int preview(const std::vector<std::string>& args) {
    if (args.size() < 2) throw std::runtime_error("preview needs FILE.svg and OUT.png");
    std::string error;
    std::optional<Image> img = gamePicture(args[0], &error);
    if (!img) throw std::runtime_error(args[0] + ": " + error);
    const int scale = args.size() > 2 ? std::stoi(args[2]) : 4;
    // A single item never wraps, so the wide limit has no effect on its layout.
    return writeSheet(args[1], {{nameOf(args[0]), std::move(*img)}}, scale, 1 << 20) ? 0 : 1;
}

}  // namespace

// Returns 2 for a missing or unknown mode and 1 for a fault while working. Exceptions that the
// modes let through end here as one message.
int main(int argc, char** argv) {
    const std::vector<std::string> all(argv + 1, argv + argc);
    if (all.empty()) {
        std::fprintf(stderr, "usage: svgbmp render|sheet|preview ...\n");
        return 2;
    }
    const std::vector<std::string> args(all.begin() + 1, all.end());
    try {
        if (all[0] == "render") return renderAll(args);
        if (all[0] == "sheet") return sheet(args);
        if (all[0] == "preview") return preview(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "svgbmp: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "svgbmp: unknown mode %s\n", all[0].c_str());
    return 2;
}
