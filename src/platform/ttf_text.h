// Text drawn with SDL_ttf from the font embedded in the executable; used by
// both backends, so headless screenshots show the same text as play.
#pragma once

#include <map>
#include <memory>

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
    Font& fontAt(int points);
    std::map<int, std::unique_ptr<Font>> fonts_;
};

}  // namespace tumbrix
