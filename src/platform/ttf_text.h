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
    // The pixels a rendered line covers, row by row, and how much (1..255):
    // only these are visited when it is drawn. Pixels covered fully lie in
    // runs, each one entry, which are written without blending.
    struct Ink {
        int16_t x;
        uint8_t alpha;
        uint16_t length;  // the pixels of a run of full cover; 1 otherwise
    };
    struct Coverage {
        int width = 0, height = 0;
        std::vector<Ink> ink;
        std::vector<uint32_t> rowStart;  // height + 1 offsets into ink
    };
    Font& fontAt(int points);
    const Coverage& coverageOf(std::string_view text, int points);

    std::map<int, std::unique_ptr<Font>> fonts_;
    // Menus and the head-up display draw the same lines every frame: they are
    // rendered once and then only blended.
    std::map<std::pair<int, std::string>, Coverage> rendered_;
};

}  // namespace tumbrix
