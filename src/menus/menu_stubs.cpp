// Placeholder screen until the level selection exists:
// the menu background and a line of help; Esc leaves, Enter goes on.
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {
int16_t waitForChoice(Tumbrix& game, std::string_view line) {
    for (;;) {
        game.RestoreThingy();
        game.tempSurface.copyFrom(400, 300, game.menuBackground, {0, 0, 800, 600}, false);
        game.setTextSize(game.tempSurface, 15);
        game.tempSurface.setForeColor(colourNumber(255, 255, 255));
        game.drawText(game.tempSurface, 420, 850, line);
        game.presentTemp();
        game.waitOnce();
        game.readKeyboard();
        if (game.keys(key::kEsc)) return 0;
        if (game.keys(key::kEnter) || game.keys(key::kSpace)) return 1;
    }
}
}  // namespace

int16_t Tumbrix::levelSelection(int16_t& k, bool) {
    waitForChoice(*this, "Level selection: Esc to go back");
    (void)k;
    return 0;
}

}  // namespace tumbrix
