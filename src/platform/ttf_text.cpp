#include "platform/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/resources.h"

namespace tumbrix {

namespace {
constexpr const char* kFontName = "SANSBOLD";
}

struct TtfText::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

TtfText::TtfText() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw ProgramEnd{1, std::string("cannot start the text engine: ") + TTF_GetError()};
    if (findResource(kFont, kFontName).empty())
        throw ProgramEnd{1, "the embedded font is missing"};
}

TtfText::~TtfText() { fonts_.clear(); }

TtfText::Font& TtfText::fontAt(int points) {
    points = std::clamp(points, 1, 400);
    auto& slot = fonts_[points];
    if (!slot) {
        const auto bytes = findResource(kFont, kFontName);
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        slot = std::make_unique<Font>();
        // Sized as on a 96-dpi screen, the screen the game's text sizes are made for.
        slot->font = TTF_OpenFontDPIRW(rw, 1, points, 96, 96);
        if (!slot->font) throw ProgramEnd{1, std::string("cannot open the font: ") + TTF_GetError()};
    }
    return *slot;
}

void TtfText::draw(Surface& target, int x, int y, std::string_view text, int points,
                   uint32_t pixel) {
    if (text.empty()) return;
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(fontAt(points).font, s.c_str(), white);
    if (!glyphs) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int j = 0; j < argb->h; ++j) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            size_t(j) * size_t(argb->pitch));
        for (int i = 0; i < argb->w; ++i) target.blendPixel(x + i, y + j, pixel, int(row[i] >> 24));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

std::pair<int, int> TtfText::measure(std::string_view text, int points) {
    const std::string s(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(fontAt(points).font, s.c_str(), &w, &h);
    return {w, h};
}

}  // namespace tumbrix
