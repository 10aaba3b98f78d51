// Writes stand-in resources of the exact names, sizes and formats the game
// loads, for every picture, sound and level that has no real content yet:
// a labelled box per picture, a short tone per sound, one tiny level.
//
//   standins OUTDIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_table.h"
#include "platform/bitmap.h"
#include "platform/bytes.h"
#include "render/picture_sizes.h"

namespace {

using namespace tumbrix;

// A failed open leaves the stream in its failed state, so the write does nothing and the result is
// false. An existing file is replaced.
bool save(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// 3 x 5 digits, one row of three bits per line.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// A box in a colour of its own, outlined, with its number written small.
Surface labelledBox(int w, int h, int number, uint32_t seed) {
    // The product wraps in 32 bits, so neighbouring numbers get unlike colours. The seed sets
    // apart pictures that share a number, such as PIC2 and BACK2; number 0 takes its colour from
    // the seed alone.
    const uint32_t hue = (uint32_t(number) * 2654435761u) ^ seed;
    // Sets bit 0x40 in every channel, so each is at least 64 and stays brighter than the ink. 0x80
    // lacks that bit, which keeps the fill off the key colour. Number 1 with seed 0 has the hue
    // 0x9E3779B1 and gives 0x7779F1.
    const uint32_t fill = 0x404040u | (hue & 0xBFBFBFu);
    Surface img(w, h, fill == 0x808080u ? 0x808081u : fill);
    const uint32_t ink = 0x202020u;
    img.colorFill({0, 0, w, 1}, ink);
    img.colorFill({0, h - 1, w, h}, ink);
    img.colorFill({0, 0, 1, h}, ink);
    img.colorFill({w - 1, 0, w, h}, ink);
    const std::string digits = std::to_string(number);
    // A digit takes four cells across, three plus a gap, with two more for margins; the height
    // allows five rows and two spare. One digit in a 64 x 64 box gives min(64 / 6, 64 / 7) = 9.
    // The floor of 1 keeps the cells from vanishing in tiny pictures.
    const int scale = std::max(1, std::min(w / int(4 * digits.size() + 2), h / 7));
    int cx = 2;
    for (char d : digits) {
        // Bit 4 is the left column and bit 1 the right, so a row of 6 paints the left and middle
        // cells.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kDigits[d - '0'][row] & (4 >> col))
                    img.colorFill({cx + col * scale, 2 + row * scale, cx + (col + 1) * scale,
                                   2 + (row + 1) * scale},
                                  0xFFFFFF);
        cx += 4 * scale;
    }
    return img;
}

// A short falling tone, 8-bit unsigned mono PCM.
std::vector<uint8_t> toneBytes(int rate, double seconds, double hz) {
    // One byte per sample, so this is both the sample count and the size of the data chunk.
    const uint32_t n = uint32_t(rate * seconds);
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 4 for the form name, 24 for the format chunk
    // and 8 for the data header make 36.
    put32(b, 36 + n);
    for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, uint32_t(rate));
    // Bytes per second, equal to the sample rate because a frame is a single byte.
    put32(b, uint32_t(rate));
    put16(b, 1);
    put16(b, 8);
    for (char c : std::string("data")) b.push_back(uint8_t(c));
    put32(b, n);
    for (uint32_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double fade = 1.0 - double(i) / n;
        // Silence is 128 and the swing at most 60, so samples stay within 68 to 188. The t * (1 -
        // t) phase bends the pitch: over 0.15 s it drops from hz to 0.7 hz.
        b.push_back(uint8_t(128 + std::lround(60 * fade * std::sin(2 * M_PI * hz * t * (1 - t)))));
    }
    return b;
}

constexpr const char* kTinyLevel =
    "1,\"Stand-in level\",0\r\n"
    "6,6400,8000\r\n"
    "1,6464,8064\r\n1,6528,8064\r\n1,6592,8064\r\n1,6656,8064\r\n1,6720,8064\r\n"
    "1,6784,8064\r\n1,6848,8064\r\n1,6912,8064\r\n1,6976,8064\r\n1,7040,8064\r\n"
    "1,7104,8064\r\n1,7168,8064\r\n1,7232,8064\r\n1,7296,8064\r\n"
    "6,7360,8000\r\n"
    "2,6528,7984\r\n"
    "3,6900,8044\r\n"
    "17,7232,8000\r\n"
    "0,0,0\r\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: standins OUTDIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = true;
    for (int n = 1; n <= kPictureCount; ++n) {
        // Sizes come from the same table that svgbmp checks its pictures against.
        const PictureSize s = pictureSize(n);
        ok &= save(dir + "PIC" + std::to_string(n) + ".bmp",
                   encodeBitmap(labelledBox(s.width, s.height, n, 0)));
    }
    // Runs from 0 to the count inclusive, so one file more than kThumbnailCount is written.
    for (int n = 0; n <= kThumbnailCount; ++n)
        ok &= save(dir + "LEVEL" + std::to_string(n) + ".bmp",
                   encodeBitmap(labelledBox(kThumbnailWidth, kThumbnailHeight, n, 0x5A5A5A)));
    ok &= save(dir + "BACK2.bmp", encodeBitmap(labelledBox(1200, 900, 2, 0x123456)));
    ok &= save(dir + "BACK3.bmp", encodeBitmap(labelledBox(800, 1200, 3, 0x654321)));
    // The ground's rims stand in as nothing: the key colour all over.
    ok &= save(dir + "EDGES.bmp",
               encodeBitmap(Surface(kEdgeSheetSize.width, kEdgeSheetSize.height, 0x808080)));
    ok &= save(dir + "SHEEP.bmp", encodeBitmap(labelledBox(64, 64, 0, 0xA0A0A0)));
    for (int id = 1; id <= kSoundCount; ++id) {
        const SoundInfo s = soundInfo(id);
        const bool music = id == 5 || id == 9 || id == 20;
        std::string name(s.resource);
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        // Each sound gets its own pitch, 340 Hz for id 1 and 380 Hz for id 2, so they can be told
        // apart by ear.
        ok &=
            save(dir + name + ".wav", toneBytes(s.storedRate, music ? 4.0 : 0.15, 300.0 + 40 * id));
    }
    for (int n = 1; n <= 51; ++n) {
        // The 51 files are levels 1 to 50 and then 99.
        const int level = n == 51 ? 99 : n;
        const std::string text = kTinyLevel;
        ok &= save(dir + "LEVEL" + std::to_string(level) + ".txt", {text.begin(), text.end()});
    }
    // Since &= does not short-circuit, a failed save does not stop the later ones; one message
    // covers them all.
    if (!ok) {
        std::fprintf(stderr, "standins: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
