// Draws one frame of the title screen and its settings page. Positions are
// screen positions; the frame is composed on the temp surface, whose visible
// window starts at (400, 300).
#include <algorithm>
#include <exception>
#include <string>

#include "menus/title_state.h"
#include "render/screen_painter.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

constexpr int32_t kLabelOrange = colourNumber(255, 200, 100);
constexpr int32_t kValueRed = colourNumber(255, 0, 0);
constexpr int32_t kCountPink = colourNumber(255, 100, 100);

constexpr int kBigSheep = 101, kReverseBigSheep = 122;
constexpr int kPlayPic = 102, kSettingsPic = 103, kCreditsPic = 104, kExitPic = 105;
constexpr int kPipLit = 106, kPipUnlit = 107, kArrowLeft = 108, kArrowRight = 109;
constexpr int kLettering = 110;

class TitlePainter : ScreenPainter {
  public:
    using ScreenPainter::ScreenPainter;
    void paint();

  private:
    void background(int c);
    // Black at (x, y), then the colour two pixels up and left.
    void raised(int x, int y, int32_t colour, const std::string& s) {
        text(x, y, kBlack, s);
        text(x - 2, y - 2, colour, s);
    }
    void settingsLabels();
    void cursor();
    void pips(int volume, int lineY);
    void eatenCount();
};

void TitlePainter::paint() {
    const int c = g.title->titleClock;
    background(c);
    if (c > 1000) picture(kLettering, 50, 1630 - c);
    for (int i = 1; i <= std::min<int>(g.title->eatenTotal, TitleState::kMaxFallers); ++i) {
        const TitleState::Faller& f = g.title->fallers[size_t(i)];
        picture(f.pic, f.x, f.y);
    }
    if (g.title->mascotY < 600) {
        // The sheep is cut at the bottom edge while it rises into view.
        const Sprite& s = g.sprite(g.reverseMode ? kReverseBigSheep : kBigSheep);
        const int rows = std::min(600 - g.title->mascotY, s.srcRect.bottom);
        t.copyFrom(200 + kOx, g.title->mascotY + kOy, s.surface, {0, 0, s.srcRect.right, rows},
                   true);
    }
    picture(kPlayPic, g.title->playX, 330 + g.title->playWobble);
    picture(kSettingsPic, g.title->settingsX + 10 + g.title->settingsWobble, 450);
    picture(kCreditsPic, g.title->creditsX + 15 + g.title->creditsWobble, 490);
    picture(kExitPic, g.title->exitX + 10 + g.title->exitWobble, 530);
    settingsLabels();
    cursor();
    pips(g.musicVolume, g.title->musicLineY);
    pips(g.sfxVolume, g.title->sfxLineY);
    eatenCount();
    size(6);
    text(5, 585, kBlack, "v1.02");
}

// The background rises from the bottom edge, then scrolls up until the clock rests.
// The background rises into view from the bottom edge; above it the view is
// black. Once risen it covers the whole view and nothing is filled.
void TitlePainter::background(int c) {
    const int top = std::max(0, c - 600);
    const int y = std::max(0, 600 - c);
    const int bottom = std::min(c, g.menuBackground.height());
    t.colorFill({kOx, kOy, kOx + 800, kOy + y}, 0);
    if (bottom > top) t.copyFrom(kOx, y + kOy, g.menuBackground, {0, top, 800, bottom}, false);
    const int drawn = y + std::max(0, bottom - top);
    t.colorFill({kOx, kOy + drawn, kOx + 800, kOy + 600}, 0);
}

void TitlePainter::settingsLabels() {
    size(15);
    raised(g.title->sfxLineX, g.title->sfxLineY, kLabelOrange, "SFX volume");
    raised(g.title->musicLineX, g.title->musicLineY, kLabelOrange, "Music volume");
    raised(g.title->keysLineX, g.title->keysLineY, kLabelOrange, "Movement keys");
    raised(420, g.title->keysLineY, kValueRed, g.numpadKeys ? "Numpad" : "Arrows");
    if (!g.gameWon) return;
    raised(g.title->reverseLineX, g.title->reverseLineY, kLabelOrange, "Reverse mode");
    raised(420, g.title->reverseLineY, kValueRed, g.reverseMode ? "ON" : "OFF");
}

void TitlePainter::cursor() {
    switch (g.title->optionLine) {
        case 1:
        case 2: {
            const int y = (g.title->optionLine == 1 ? g.title->sfxLineY : g.title->musicLineY) + 5;
            picture(kArrowLeft, 400, y);
            picture(kArrowRight, 587, y);
            break;
        }
        case 3:
            picture(kArrowRight, 400, g.title->keysLineY + 2);
            break;
        default:
            picture(kArrowRight, 400, g.title->reverseLineY + 2);
            break;
    }
}

// Pip i is lit while the volume is at least i.
void TitlePainter::pips(int volume, int lineY) {
    for (int i = 1; i <= 10; ++i)
        picture(volume < i ? kPipUnlit : kPipLit, 400 + 17 * i, lineY + 5);
}

void TitlePainter::eatenCount() {
    if (g.title->eatenTotal < 2) return;
    size(12);
    const std::string s = std::to_string(g.title->eatenTotal) +
                          (g.reverseMode ? " sheep" : " chicks") + " eaten so far";
    text(551, 566, kBlack, s);
    text(550, 565, kCountPink, s);
}

}  // namespace

void Tumbrix::bltTitleScreen() {
    renderFrame([this] { composeNoted([this] { TitlePainter(*this).paint(); }); }, true);
}

}  // namespace tumbrix
