// leveledges: the world must be solid to the edge of the view. The view
// follows the sheep and is never held back at the level's bounds, so
// wherever a replay takes it, what lies outside the playable space has to be
// drawn earth, rock or wall. The sky-and-hills background may show only as
// sky: above the level, beside it where the ground at its edge is open, and
// over open ground (reaching a little way in under an overhang, a ledge or a
// tunnel mouth). Anywhere else it reads as the world's underside: a floating
// slab, hills under a tunnel, nothing beyond the side walls.
//
//   leveledges SOURCE TRACE   the trace of a replay of that level (jsonl,
//                             one frame a line, with scrollx and scrolly)
//
// Exits 1 naming the first frame that shows an edge, and where.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../levelgrid/grid.h"

namespace {

// The world is judged in squares of half a cell: metal blocks, gate panels
// and corner pieces fill exactly such squares.
constexpr int kSquare = 32;
constexpr int kViewW = 800, kViewH = 600;
// How far in under a roof the open sky may still be seen, in squares (a
// tunnel mouth, the underside of a ledge or of a narrow island).
constexpr int kUnderRoofReach = 6;

int floorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// What a level code draws as solid ground or backdrop, in squares wide and
// high from its corner; 0 for things that draw no ground.
struct Extent {
    int w = 0, h = 0;
};
Extent groundExtent(int code) {
    switch (code) {
        case 1:   // grass-topped block
        case 6:   // earth block
        case 27:  // dark hollow
        case 21:  // dark earth backdrop
        case 11:  // the fans fill their cell
        case 12:
            return {2, 2};
        case 25:
            return {2, 1};  // gate panel
        case 24:            // metal block
        case 28:            // corner pieces
        case 29:
            return {1, 1};
        default:
            return {};
    }
}

enum class Look { Drawn, Sky, Below, Beside, Underside };

const char* describe(Look look) {
    switch (look) {
        case Look::Below:
            return "background below the bottom of the world";
        case Look::Beside:
            return "background beyond the side of the world, below its ground";
        case Look::Underside:
            return "background seen under a roof of ground (not open sky)";
        default:
            return "";
    }
}

class World {
  public:
    explicit World(const levelgrid::Level& level) {
        std::set<std::pair<int, int>> squares;
        for (const auto& item : level.items) {
            const Extent e = groundExtent(item.code);
            const int sx = floorDiv(item.x, kSquare), sy = floorDiv(item.y, kSquare);
            for (int dy = 0; dy < e.h; ++dy)
                for (int dx = 0; dx < e.w; ++dx) squares.insert({sx + dx, sy + dy});
        }
        if (squares.empty()) throw std::runtime_error("the level draws no ground");
        left_ = top_ = 1 << 30;
        int right = -(1 << 30), bottom = -(1 << 30);
        for (const auto& [x, y] : squares) {
            left_ = std::min(left_, x), right = std::max(right, x);
            top_ = std::min(top_, y), bottom = std::max(bottom, y);
        }
        width_ = right - left_ + 1, height_ = bottom - top_ + 1;
        drawn_.assign(size_t(width_ * height_), false);
        for (const auto& [x, y] : squares) drawn_[index(x - left_, y - top_)] = true;
        classify();
    }

    // What shows in the square at world square (x, y).
    Look look(int x, int y) const {
        const int cx = x - left_, cy = y - top_;
        if (cy < 0) return Look::Sky;
        if (cy >= height_) return Look::Below;
        if (cx < 0 || cx >= width_) {
            // Beside the world the sky goes on only above the edge's ground.
            const int edge = cx < 0 ? 0 : width_ - 1;
            return cy < groundTop_[size_t(edge)] ? Look::Sky : Look::Beside;
        }
        return looks_[index(cx, cy)];
    }

    // The world point of a square, for messages.
    int pixelX(int x) const { return x * kSquare; }
    int pixelY(int y) const { return y * kSquare; }

  private:
    size_t index(int cx, int cy) const { return size_t(cy * width_ + cx); }

    void classify() {
        groundTop_.assign(size_t(width_), height_);
        looks_.assign(drawn_.size(), Look::Underside);
        for (int cx = 0; cx < width_; ++cx)
            for (int cy = 0; cy < height_; ++cy) {
                if (drawn_[index(cx, cy)]) {
                    groundTop_[size_t(cx)] = std::min(groundTop_[size_t(cx)], cy);
                    looks_[index(cx, cy)] = Look::Drawn;
                } else if (cy < groundTop_[size_t(cx)]) {
                    looks_[index(cx, cy)] = Look::Sky;  // open to the sky above
                }
            }
        // Under a roof the sky still shows a little way in from open air.
        for (int cy = 0; cy < height_; ++cy)
            for (int cx = 0; cx < width_; ++cx) {
                if (looks_[index(cx, cy)] != Look::Underside) continue;
                if (openWithin(cx, cy, -1) || openWithin(cx, cy, +1))
                    looks_[index(cx, cy)] = Look::Sky;
            }
    }

    // Whether open sky lies along the row within reach, with nothing drawn
    // in between.
    bool openWithin(int cx, int cy, int step) const {
        for (int d = 1; d <= kUnderRoofReach; ++d) {
            const int x = cx + d * step;
            if (x < 0 || x >= width_) return cy < groundTop_[size_t(x < 0 ? 0 : width_ - 1)];
            if (drawn_[index(x, cy)]) return false;
            if (cy < groundTop_[size_t(x)]) return true;
        }
        return false;
    }

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<bool> drawn_;
    std::vector<int> groundTop_;  // per column, the first drawn square from the top
    std::vector<Look> looks_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A whole-number field of a trace line, found by its key.
bool field(const std::string& line, const std::string& key, int& value) {
    const auto at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return false;
    value = std::stoi(line.substr(at + key.size() + 3, 12));
    return true;
}

// Where the drawing's cell (0, 0) lies, to name a place by its column and row.
struct Origin {
    int x = levelgrid::kOriginX, y = levelgrid::kOriginY;
};
Origin originOf(const std::string& text) {
    Origin origin;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line) && line.rfind("grid:", 0) != 0;)
        if (line.rfind("origin:", 0) == 0)
            std::istringstream(line.substr(7)) >> origin.x >> origin.y;
    return origin;
}

struct Fault {
    Look look;
    int x, y;  // world square
};

// The first square of the view at this scroll that shows an edge.
std::optional<Fault> firstFault(const World& world, int scrollx, int scrolly) {
    const int x0 = floorDiv(scrollx, kSquare), x1 = floorDiv(scrollx + kViewW - 1, kSquare);
    const int y0 = floorDiv(scrolly, kSquare), y1 = floorDiv(scrolly + kViewH - 1, kSquare);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Look look = world.look(x, y);
            if (look != Look::Drawn && look != Look::Sky) return Fault{look, x, y};
        }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: leveledges SOURCE TRACE\n");
        return 2;
    }
    const std::string source = argv[1];
    try {
        const std::string text = readFile(source);
        const World world(levelgrid::parseSource(text));
        const Origin origin = originOf(text);
        std::ifstream trace(argv[2]);
        if (!trace) throw std::runtime_error(std::string("cannot read ") + argv[2]);
        std::map<std::pair<int, int>, std::optional<Fault>> seen;
        std::string line;
        int frames = 0;
        while (std::getline(trace, line)) {
            int frame = 0, scrollx = 0, scrolly = 0;
            if (!field(line, "frame", frame) || !field(line, "scrollx", scrollx) ||
                !field(line, "scrolly", scrolly))
                continue;
            ++frames;
            auto [at, fresh] = seen.try_emplace({scrollx, scrolly});
            if (fresh) at->second = firstFault(world, scrollx, scrolly);
            if (const auto& fault = at->second) {
                std::printf(
                    "%s: frame %d, view at (%d, %d): %s, at world (%d, %d): column %d, row %d "
                    "of the drawing\n",
                    source.c_str(), frame, scrollx, scrolly, describe(fault->look),
                    world.pixelX(fault->x), world.pixelY(fault->y),
                    floorDiv(world.pixelX(fault->x) - origin.x, levelgrid::kCell),
                    floorDiv(world.pixelY(fault->y) - origin.y, levelgrid::kCell));
                return 1;
            }
        }
        if (frames == 0) throw std::runtime_error("the trace holds no frames");
        std::printf("%s: %d frames, the world is solid to the edge of the view\n", source.c_str(),
                    frames);
    } catch (const levelgrid::SourceError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), e.line, e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "leveledges: %s\n", e.what());
        return 1;
    }
    return 0;
}
