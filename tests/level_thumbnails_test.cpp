// Each level opens on a picture of its own: the level selection's only
// preview of a level is its thumbnail, so no two thumbnails may be near
// copies. Closeness is the mean absolute difference of the red, green and
// blue values of the two 150 x 100 pictures (0 to 255).
//
// The threshold: two openings of the same make (a sheep beside a full-height
// earth wall, a sign, a tree, the same strip of grass) lie 0 to 4 apart, and
// moving the sheep or a tree a few cells along adds only 1 or 2; openings
// that a player tells apart at a glance (another height of ground in the
// frame, a cave instead of sky, a different third of the picture) lie 15 or
// more apart. 10 keeps a clear margin from both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace {

using tumbrix::Surface;

constexpr double kLeastDifference = 10.0;
constexpr int kLevels = 50;

double meanDifference(const Surface& a, const Surface& b) {
    long total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift : {16, 8, 0})
                total += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        }
    return double(total) / (3.0 * a.width() * a.height());
}

struct Pair {
    int a, b;
    double difference;
};

// Every pair of pictures (numbered from 1) closer than the threshold.
std::vector<Pair> nearCopies(const std::vector<Surface>& pictures) {
    std::vector<Pair> found;
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            const double d = meanDifference(pictures[i], pictures[j]);
            if (d < kLeastDifference) found.push_back({int(i + 1), int(j + 1), d});
        }
    return found;
}

Surface thumbnail(int n) {
    const std::string path =
        std::string(TUMBRIX_BINARY_DIR) + "/level-thumbnails/LEVEL" + std::to_string(n) + ".bmp";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::optional<Surface> picture = tumbrix::decodeBitmap(bytes);
    if (!picture) throw std::runtime_error("cannot read " + path);
    return *picture;
}

// The levels still being redrawn (tests/level_checks_pending.txt).
std::set<int> pendingLevels() {
    std::ifstream in(std::string(TUMBRIX_SOURCE_DIR) + "/tests/level_checks_pending.txt");
    std::set<int> levels;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("thumbnails:", 0) == 0) {
            std::istringstream numbers(line.substr(11));
            for (int n; numbers >> n;) levels.insert(n);
        }
    return levels;
}

TEST(LevelThumbnails, ANearCopyIsFoundAndADifferentPictureIsNot) {
    const Surface original = thumbnail(1);
    Surface nearCopy = original;  // the same opening with a sign moved
    for (int y = 40; y < 60; ++y)
        for (int x = 60; x < 80; ++x) nearCopy.setPixel(x, y, nearCopy.pixel(x + 30, y));
    Surface other = original;  // the lower half under dark earth
    for (int y = 50; y < other.height(); ++y)
        for (int x = 0; x < other.width(); ++x) other.setPixel(x, y, tumbrix::pixelRgb(60, 40, 30));

    const std::vector<Pair> found = nearCopies({original, other, nearCopy});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].a, 1);
    EXPECT_EQ(found[0].b, 3);
}

TEST(LevelThumbnails, NoTwoLevelsOpenOnNearlyTheSamePicture) {
    std::vector<Surface> pictures;
    for (int n = 1; n <= kLevels; ++n) pictures.push_back(thumbnail(n));
    const std::set<int> pending = pendingLevels();
    std::set<int> stillNear;
    for (const Pair& pair : nearCopies(pictures)) {
        stillNear.insert({pair.a, pair.b});
        if (pending.count(pair.a) || pending.count(pair.b)) continue;
        ADD_FAILURE() << "levels " << pair.a << " and " << pair.b
                      << " open on nearly the same picture (mean difference " << pair.difference
                      << ", at least " << kLeastDifference << " wanted)";
    }
    for (int n : pending)
        if (!stillNear.count(n))
            ADD_FAILURE() << "level " << n << "'s thumbnail now stands apart: take it off the "
                          << "pending list";
}

}  // namespace
