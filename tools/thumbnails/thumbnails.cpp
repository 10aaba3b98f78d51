// Renders the level selection's thumbnail of every level: the game itself,
// headless, composes each level's opening view with the real pictures, and
// the view is shrunk to 150 x 100. Also writes contact_thumbnails.png, all
// fifty on one sheet for review.
//
//   thumbnails OUTDIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/headless/headless_platform.h"
#include "shell/tumbrix.h"

using namespace tumbrix;

namespace {

// The middle 800 x 533 of the view (the thumbnail's 3:2 shape), each output
// pixel the average of the source pixels whose centres fall in it.
Surface shrink(const Surface& from, const Rect& view, int w, int h) {
    const int srcH = view.width() * h / w;
    const int top = view.top + (view.height() - srcH) / 2;
    Surface out(w, h);
    for (int y = 0; y < h; ++y) {
        const int y0 = top + y * srcH / h, y1 = top + (y + 1) * srcH / h;
        for (int x = 0; x < w; ++x) {
            const int x0 = view.left + x * view.width() / w,
                      x1 = view.left + (x + 1) * view.width() / w;
            uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++n) {
                    const uint32_t p = from.pixel(sx, sy);
                    r += (p >> 16) & 0xFF, g += (p >> 8) & 0xFF, b += p & 0xFF;
                }
            uint32_t pixel = pixelRgb(int(r / n), int(g / n), int(b / n));
            if (pixel == pixelRgb(128, 128, 128)) pixel = pixelRgb(128, 128, 129);  // never the key
            out.setPixel(x, y, pixel);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: thumbnails OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    try {
        std::filesystem::create_directories(dir / "save");
        HeadlessOptions options;
        options.withMixer = false;
        HeadlessPlatform platform(options);
        GameSetup setup;
        setup.saveDir = (dir / "save").string();
        Tumbrix game(platform, setup);
        game.startUp();
        constexpr int kColumns = 5, kCellW = 160, kCellH = 126;
        Surface sheet(kColumns * kCellW, (kThumbnailCount / kColumns) * kCellH,
                      pixelRgb(40, 40, 48));
        game.setTextSize(sheet, 7);
        sheet.setForeColor(colourNumber(255, 255, 255));
        for (int n = 1; n <= kThumbnailCount; ++n) {
            game.LoadLevel(int16_t(n));
            game.onePlayLoop(false);
            game.chicksNeeded = 200;  // a level needing 200 chicks shows no chick bar
            game.blt(true);
            const std::string path = (dir / ("LEVEL" + std::to_string(n) + ".bmp")).string();
            const Surface thumb =
                shrink(game.tempSurface, Tumbrix::viewRect, kThumbnailWidth, kThumbnailHeight);
            if (!writeBitmapFile(thumb, path)) {
                std::fprintf(stderr, "thumbnails: cannot write %s\n", path.c_str());
                return 1;
            }
            const int x = ((n - 1) % kColumns) * kCellW + 5, y = ((n - 1) / kColumns) * kCellH + 22;
            sheet.copyFrom(x, y, thumb, thumb.rect(), false);
            game.drawText(sheet, x, y - 18, std::to_string(n) + ". " + game.levelName);
        }
        writePng(sheet, (dir / "contact_thumbnails.png").string());
    } catch (const ProgramEnd& end) {
        std::fprintf(stderr, "thumbnails: %s\n", end.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "thumbnails: %s\n", e.what());
        return 1;
    }
    return 0;
}
