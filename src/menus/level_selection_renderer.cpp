// Draws one frame of the level selection: the background that slides with the
// highlighted level, the creatures, the list of names with its hopping
// pointer, and the panel of the highlighted level. Coordinates here are temp
// surface coordinates; the visible window runs from (400, 300) to (1200, 900).
#include <exception>
#include <string>

#include "menus/selection_state.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {

constexpr int32_t kBlack = colourNumber(0, 0, 0);
constexpr int32_t kRed = colourNumber(255, 0, 0);

constexpr int kLettering = 110, kWonSign = 131, kPointer = 44;
constexpr int kMeterFill = 63, kMeterScale = 64;
constexpr int kTimeIcon = 87, kChickIcon = 88, kWinPicture = 123;

int32_t nameColour(int state) {
    switch (state) {
        case SelectionState::kLevelCompleted:
            return colourNumber(255, 255, 100);
        case SelectionState::kLevelOpen:
            return colourNumber(255, 100, 100);
        default:
            return colourNumber(100, 100, 100);
    }
}

class SelectionPainter {
  public:
    SelectionPainter(Tumbrix& game, int16_t slide) : g(game), t(game.tempSurface), lvl(slide) {}
    void paint();

  private:
    void picture(int n, int x, int y) {
        const Sprite& s = g.sprite(n);
        t.copyFrom(x, y, s.surface, s.srcRect, true);
    }
    void thumbnail(int n, int x, int y) {
        const Sprite& s = g.levelPictures.at(size_t(n));
        t.copyFrom(x, y, s.surface, s.srcRect, true);
    }
    void text(int x, int y, const std::string& s) { g.drawText(t, x, y, s); }
    void scene();
    void panel(const SelectionState::LevelEntry& e);
    void difficultyBar();

    Tumbrix& g;
    Surface& t;
    int16_t lvl;
};

void SelectionPainter::paint() {
    t.setDrawStyle(kDrawInside);
    t.setFillStyle(kFillSolid);
    // Level 1 shows the foot of the tall background, level 50 its top.
    t.copyOpaque(Tumbrix::viewRect, g.menuBackground, {0, 600 - lvl, 800, 1200 - lvl});
    if (lvl < 200) picture(kLettering, 450, 730 + lvl);
    if (g.gameWon && lvl > 350) picture(kWonSign, 450, lvl - 250);
    scene();
    g.setTextSize(t, 20);
    for (int16_t i = 1; i <= g.selection->levelCount; ++i)
        g.drawLevelName(i, g.selection->levelList[size_t(i)].selected);
    t.setFillColor(kBlack);
    t.setForeColor(kBlack);
    t.colorFill({998, 748, 1152, 853}, 0);
    const SelectionState::LevelEntry& e =
        g.selection->levelList[size_t(g.selection->selectedLevel)];
    panel(e);
    g.setTextSize(t, 7);
    t.setForeColor(kBlack);
    text(1002, 750, std::to_string(g.selection->selectedLevel));
    if (g.selection->winShown) picture(kWinPicture, 600, 400);
    if (g.gameWon) {
        g.setTextSize(t, 10);
        t.setForeColor(kBlack);
        text(1003, 879, "Click W for the win!");
        t.setForeColor(kRed);
        text(1002, 878, "Click W for the win!");
    }
}

// The creatures live in the background's 800 x 1200 picture space, which
// slides with the list.
void SelectionPainter::scene() {
    struct KeepScroll {
        int16_t& scrolly;
        int16_t saved;
        ~KeepScroll() { scrolly = saved; }
    } keep{g.scrolly, g.scrolly};
    g.scrollx = 0;
    g.scrolly = int16_t(600 - lvl);
    for (int16_t i = 1; i <= g.objectCount; ++i) g.drawSomething(i);
}

// A locked level shows only the locked picture; an open one its thumbnail
// and difficulty; a completed one its records too.
void SelectionPainter::panel(const SelectionState::LevelEntry& e) {
    if (e.state == SelectionState::kLevelLocked) {
        thumbnail(0, 1000, 750);
        return;
    }
    thumbnail(g.selection->selectedLevel, 1000, 750);
    difficultyBar();
    if (e.state != SelectionState::kLevelCompleted) return;
    g.setTextSize(t, 8);
    picture(kTimeIcon, 1082, 730);
    text(1100, 730, e.timeText);
    picture(kChickIcon, 1040, 730);
    text(1058, 730, std::to_string(e.chicks));
}

// The bar is 101 - difficultyMeter pixels high and grows up from the bottom.
void SelectionPainter::difficultyBar() {
    t.setFillStyle(kFillTransparent);
    t.drawBox(975, 748, 998, 853);
    t.drawBox(976, 749, 998, 852);
    const Sprite& fill = g.sprite(kMeterFill);
    t.copyFrom(977, 750 + g.selection->difficultyMeter, fill.surface,
               {0, g.selection->difficultyMeter, 20, 101}, true);
    picture(kMeterScale, 977, 750);
    t.setFillStyle(kFillSolid);
}

}  // namespace

void Tumbrix::drawLevelName(int16_t numObject, int16_t pointAt) {
    const SelectionState::LevelEntry& e = selection->levelList[size_t(numObject)];
    tempSurface.setForeColor(colourNumber(0, 0, 0));
    const int d = e.ypos - scrolly;
    if (d >= 610 || d <= -50) return;
    const int y = e.ypos + 300 - scrolly;
    drawText(tempSurface, 550, y, e.name);
    tempSurface.setForeColor(nameColour(e.state));
    drawText(tempSurface, 548, y - 2, e.name);
    if (pointAt) {
        const Sprite& s = sprite(kPointer);
        tempSurface.copyFrom(e.indent + 400, y, s.surface, s.srcRect, true);
    }
}

void Tumbrix::bltLevelSelection(int16_t lvl) {
    renderFrame([&] { composeNoted([&] { SelectionPainter(*this, lvl).paint(); }); }, true);
}

}  // namespace tumbrix
