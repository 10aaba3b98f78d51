// The logo: nineteen little figures hop in from the left, each until it lands
// on its own place in one line of text and turns into a letter with a pop;
// the line holds a moment, then the letters spring up and fall away.
#include "audio/sound_ids.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

constexpr int kLetters = 19;

struct Figure {
    int16_t x, y, ty, vy, vx, tx;
    int16_t letterPic;
    bool flying;
};

// Where each letter stands on the temp surface and which picture it is: four
// words, letters 13 apart with a wider step between words.
struct LetterPlace {
    int16_t tx, pic;
};
constexpr LetterPlace kLine[kLetters] = {
    {660, 71}, {673, 72}, {686, 73}, {699, 74}, {712, 75}, {725, 73}, {738, 76},
    {761, 77}, {774, 78}, {797, 79}, {810, 72}, {823, 73}, {836, 80}, {859, 81},
    {872, 74}, {885, 72}, {898, 75}, {911, 74}, {924, 82},
};

constexpr int kFlightPic = 15;
constexpr int kReverseFlightPic = 69;

}  // namespace

void Tumbrix::Logo() {
    auto r = [this] { return random.rnd(); };
    std::array<Figure, kLetters> figures{};
    for (int i = 0; i < kLetters; ++i) {
        Figure& f = figures[size_t(i)];
        f.x = int16_t(intOf(r() * 200) + 100);
        f.y = int16_t(intOf(r() * 5) + 600);
        f.ty = f.y;
        f.vy = int16_t(-intOf(r() * 5));
        f.vx = int16_t(intOf(r() * 10) + 5);
        f.tx = kLine[i].tx;
        f.letterPic = kLine[i].pic;
        f.flying = true;
    }
    tempSurface.setForeColor(colourNumber(255, 255, 255));
    const int flightPic = reverseMode ? kReverseFlightPic : kFlightPic;
    int16_t count = 0;

    for (;;) {
        RestoreThingy();
        tempSurface.colorFill(viewRect, 0);
        for (Figure& f : figures) {
            if (f.flying) {
                f.x = int16_t(f.x + f.vx);
                f.vy = int16_t(f.vy + 1);
                f.y = int16_t(f.y + f.vy);
                if (f.y > f.ty) {
                    f.y = f.ty;
                    f.vy = int16_t(-(intOf(r() * 9) + 5));
                }
                if (f.x > f.tx) f.x = f.tx;
                // A figure lands only when a hop ends exactly on its place.
                if (f.y == f.ty && f.x == f.tx) {
                    f.flying = false;
                    playSound(Sound::kPop, intOf(r() * 10001) + 7000, kFalse, 0);
                    ++count;
                    f.vy = int16_t(-intOf(r() * 20));
                    f.vx = int16_t(intOf(r() * 20) - 10);
                }
                const Sprite& s = sprite(flightPic);
                tempSurface.copyFrom(f.x, f.y, s.surface, s.srcRect, true);
            } else if (f.x >= 1 && f.x <= 1549 && f.ty >= 1 && f.ty <= 1149) {
                const Sprite& s = sprite(f.letterPic);
                tempSurface.copyFrom(f.x, f.ty, s.surface, s.srcRect, true);
            }
        }
        if (count >= kLetters) {
            ++count;
            // After a pause the letters leave one a frame, the first two together.
            if (count > 50) {
                for (int i = 1; i <= kLetters; ++i) {
                    if (i + 48 >= count) continue;
                    Figure& f = figures[size_t(i - 1)];
                    f.x = int16_t(f.x + f.vx);
                    f.vy = int16_t(f.vy + 3);
                    f.ty = int16_t(f.ty + f.vy);
                }
            }
        }
        if (count > 100) return;
        presentTemp();
        // Every logo frame lasts two frame periods.
        waitOnce();
        waitOnce();
        readKeyboard();
        if (keys(key::kSpace) || keys(key::kEnter) || keys(key::kPadEnter)) return;
    }
}

}  // namespace tumbrix
