// Each level opens on a picture of its own: the level selection's only
// preview of a level is its thumbnail, so no two thumbnails may be near
// copies. Closeness is the share of the 150 x 100 pixels in which the two
// pictures clearly differ (one of red, green or blue by more than 32).
//
// The threshold: openings of the same make (a sheep beside a full-height
// wall, a sign, a tree, the same strip of ground) differ in 0 to 4 per cent
// of their pixels, and moving the sheep, a sign or a tree a few cells adds
// about one; an opening with another shape of ground around the start
// (a crag, a roof, a drop, a cave) differs in a tenth or more. 10 per cent
// is about a block of 50 x 30 pixels of the thumbnail: a feature the eye
// picks out on the level selection. A share rather than a mean of the
// differences, so that it holds whatever the terrain's colours.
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

constexpr double kLeastDifference = 10.0;  // per cent of the pixels
constexpr int kClearlyDifferent = 32;
constexpr int kLevels = 50;

// The share of pixels, in per cent, in which two pictures clearly differ.
double difference(const Surface& a, const Surface& b) {
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift : {16, 8, 0})
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) >
                    kClearlyDifferent) {
                    ++differing;
                    break;
                }
        }
    return 100.0 * double(differing) / (double(a.width()) * a.height());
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
            const double d = difference(pictures[i], pictures[j]);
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
    Surface other = original;  // the same with a roof of dark earth over its upper half
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < other.width(); ++x) other.setPixel(x, y, tumbrix::pixelRgb(40, 32, 28));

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
                      << " open on nearly the same picture (" << pair.difference
                      << " per cent of the pixels differ, at least " << kLeastDifference
                      << " wanted)";
    }
    for (int n : pending)
        if (!stillNear.count(n))
            ADD_FAILURE() << "level " << n << "'s thumbnail now stands apart: take it off the "
                          << "pending list";
}

}  // namespace
