// Text drawn with SDL_ttf from the font embedded in the executable; used by
// both backends, so headless screenshots show the same text as play.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tumbrix {

class TtfText : public TextRenderer {
public:
    TtfText();  // throws ProgramEnd when the font cannot be opened
    ~TtfText() override;
    void draw(Surface& target, int x, int y, std::string_view text, int points,
              uint32_t pixel) override;
    std::pair<int, int> measure(std::string_view text, int points) override;

private:
    struct Font;
    // How much of each pixel a rendered line covers, 0..255.
    struct Coverage {
        int width = 0, height = 0;
        std::vector<uint8_t> alpha;
    };
    Font& fontAt(int points);
    const Coverage& coverageOf(std::string_view text, int points);

    std::map<int, std::unique_ptr<Font>> fonts_;
    // Menus and the head-up display draw the same lines every frame: they are
    // rendered once and then only blended.
    std::map<std::pair<int, std::string>, Coverage> rendered_;
};

}  // namespace tumbrix
