// The head-up display, drawn over the finished world picture: the chick bar,
// the level name, the record block, the text of a touched sign, the result
// panel after a completed level and the frame rate. Positions are screen
// positions; the temp surface's visible window starts at (400, 300).
#include <string>

#include "base/numbers.h"
#include "render/screen_painter.h"
#include "shell/tumbrix.h"

#ifndef TUMBRIX_HOME_PAGE
#define TUMBRIX_HOME_PAGE ""
#endif

namespace tumbrix {

namespace {

constexpr int32_t kWhite = colourNumber(255, 255, 255);
constexpr int32_t kRecordGrey = colourNumber(200, 200, 200);
constexpr int32_t kOverTimeRed = colourNumber(255, 100, 100);
constexpr int32_t kResultOrange = colourNumber(255, 200, 50);
constexpr int32_t kUploadOrange = colourNumber(255, 200, 100);
constexpr int32_t kFpsRed = colourNumber(255, 0, 0);

constexpr int kBarFramePic = 24, kBarDonePic = 25, kChickIconPic = 88;
constexpr int kPanelPic = 89, kTimeIconPic = 90, kChicksIconPic = 91, kNewBestPic = 92;

// A level asking for this many chicks or more (the credits) has no bar.
constexpr int kNoBarFrom = 200;

constexpr std::string_view kHomePage = TUMBRIX_HOME_PAGE;

class HudPainter : ScreenPainter {
  public:
    using ScreenPainter::ScreenPainter;
    void chickBar();
    void banner();
    void recordBlock();
    void signText();
    void resultPanel();
    void frameRate();

  private:
    // Black at the shadow point first, then the colour at (x, y).
    void shadowed(int x, int y, int sx, int sy, int32_t colour, const std::string& s) {
        text(sx, sy, kBlack, s);
        text(x, y, colour, s);
    }
    void box(int x1, int y1, int x2, int y2, int32_t outline, int32_t fill) {
        t.setForeColor(outline);
        t.setFillColor(fill);
        t.drawBox(x1 + kOx, y1 + kOy, x2 + kOx, y2 + kOy);
    }
};

// Small numbers move three pixels right so they sit in the middle of the bar.
int narrowShift(int n) {
    return n < 10 ? 3 : 0;
}

// The bar fills upward from y 575 by 1.9 pixels per percent; the eaten count
// rides on top of the fill once the fill is tall enough to hold it.
void HudPainter::chickBar() {
    const int eaten = g.chicksEaten, needed = g.chicksNeeded;
    // A level that asks for no chicks is done from the start: show it full.
    g.chickPercent = needed > 0 ? int16_t(std::min(intOf(double(eaten) / needed * 100), 100)) : 100;
    if (needed >= kNoBarFrom) return;
    const bool done = eaten >= needed;
    const int cy = g.counterY;
    const int top = 385 + cy + intOf((100 - g.chickPercent) * 1.9);
    t.setDrawStyle(kDrawInside);
    t.setFillStyle(kFillSolid);
    if (done) {
        box(725, top, 779, 575 + cy, colourNumber(50, 150, 50), colourNumber(100, 200, 100));
        box(770, top, 775, 575 + cy, colourNumber(100, 200, 100), colourNumber(150, 250, 150));
    } else {
        box(725, top, 779, 575 + cy, colourNumber(0, 100, 150), colourNumber(0, 150, 200));
        box(770, top, 775, 575 + cy, colourNumber(0, 180, 230), colourNumber(0, 200, 250));
    }
    picture(kBarFramePic, 720, 380 + cy);
    size(7);
    if (done) {
        picture(kBarDonePic, 711, 430);
        text(745 + narrowShift(eaten), 385, kBlack, std::to_string(eaten));
        return;
    }
    const int k = narrowShift(needed);
    shadowed(745 + k, 385 + cy, 746 + k, 386 + cy, kWhite, std::to_string(needed));
    if (g.chickPercent >= 11) text(745 + narrowShift(eaten), top, kBlack, std::to_string(eaten));
}

void HudPainter::banner() {
    if (g.nameY < -39) return;
    size(15);
    shadowed(10, g.nameY, 12, 2 + g.nameY, kWhite, g.levelName);
}

void HudPainter::recordBlock() {
    if (g.bestTime <= 0) return;
    size(8);
    text(670, 3, kRecordGrey, "Record");
    text(730, 3, kRecordGrey, convertTime(g.bestTime));
    const int32_t now = g.levelTime < g.bestTime ? kWhite : kOverTimeRed;
    text(670, 18, now, "Time");
    text(730, 18, now, convertTime(g.levelTime));
    picture(kChickIconPic, 735, 579);
    size(7);
    shadowed(751, 578, 752, 579, kWhite, std::to_string(g.bestChicks));
}

// The text stands 40 pixels above and 30 to the left of the sign and moves with it.
void HudPainter::signText() {
    if (g.lastSign <= 0) return;
    const LevelObject& sign = g.objects.at(size_t(g.lastSign));
    const int x = int16_t(sign.xpos - g.scrollx), y = int16_t(sign.ypos - g.scrolly);
    size(7);
    shadowed(x - 30, y - 40, x - 29, y - 39, kWhite, g.signTexts.at(size_t(sign.status)));
}

// The panel's lines appear one by one as the result sequence counts up;
// resultY is 0 or negative, so a bounce moves the panel down and back.
void HudPainter::resultPanel() {
    if (!g.showResult) return;
    size(20);
    const int r = g.resultY, step = g.resultStep;
    picture(kPanelPic, 200, 150 - r);
    if (step > 0) picture(kTimeIconPic, 305, 280 - r);
    if (step > 1) shadowed(360, 280 - r, 363, 283 - r, kResultOrange, convertTime(g.levelTime));
    if (step > 2 && g.levelTime < g.bestTime) picture(kNewBestPic, 250, 270 - r);
    if (step > 3) picture(kChicksIconPic, 305, 330 - r);
    if (step > 4)
        shadowed(360, 327 - r, 363, 330 - r, kResultOrange, std::to_string(g.resultChicks));
    if (step > 5 && g.bestChicks < g.chicksEaten && g.bestTime > 0)
        picture(kNewBestPic, 250, 320 - r);
    if (step != 7) return;
    size(6);
    shadowed(234, 381 - r, 235, 382 - r, kWhite,
             "[R] Restart level    [SPACE] Next level    [ESC] Level selection");
    // Without a home page to name the whole line is left out.
    if (kHomePage.empty()) return;
    size(7);
    shadowed(4, 581, 5, 582, kUploadOrange, "Upload your records! " + std::string(kHomePage));
}

void HudPainter::frameRate() {
    if (!g.showFps) return;
    size(7);
    shadowed(4, 567, 5, 568, kFpsRed, "FPS: " + std::to_string(g.fps));
}

}  // namespace

void Tumbrix::drawHud() {
    HudPainter p(*this);
    p.chickBar();
    p.banner();
    p.recordBlock();
    p.signText();
    p.resultPanel();
    p.frameRate();
}

}  // namespace tumbrix
