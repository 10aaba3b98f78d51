/*
 * Turns a line of text into a compact list of covered pixels once, then paints that list in
 * whatever colour is asked for. draw() gets the list from coverageOf(), which renders with a font
 * from fontAt() on a miss; both keep results in maps, fonts by size and lines by size and text.
 * Colour stays out of the key because glyphs are rendered white and just their alpha is kept.
 * measure() asks the font directly and leaves the line cache alone.
 */
#include "platform/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/resources.h"

namespace tumbrix {

namespace {
constexpr const char* kFontName = "SANSBOLD";

// Mixes colour over the pixel by alpha 0..255, each channel rounded as
// v / 255: red and blue 16 bits apart in one multiply, green in another.
inline uint32_t blend(uint32_t under, uint32_t colour, uint32_t alpha) {
    // Each channel's products sum to at most 255 * 255, which with the added 128 still fits 16
    // bits, so blue cannot carry into red. Colour 255 over 0 at alpha 128 gives 32640 + 128 =
    // 32768, then (32768 + 128) >> 8 = 128.
    const uint32_t keep = 255 - alpha;
    uint32_t rb = (under & 0xFF00FFu) * keep + (colour & 0xFF00FFu) * alpha + 0x800080u;
    uint32_t g = (under & 0xFF00u) * keep + (colour & 0xFF00u) * alpha + 0x8000u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    return rb | g;
}
}  // namespace

struct TtfText::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

TtfText::TtfText() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw ProgramEnd{1, std::string("cannot start the text engine: ") + TTF_GetError()};
    if (findResource(kFont, kFontName).empty()) throw ProgramEnd{1, "the embedded font is missing"};
}

TtfText::~TtfText() {
    fonts_.clear();
}

TtfText::Font& TtfText::fontAt(int points) {
    points = std::clamp(points, 1, 400);
    auto& slot = fonts_[points];
    if (!slot) {
        const auto bytes = findResource(kFont, kFontName);
        // The stream reads the bytes in place, so they must outlive the font; the 1 passed below
        // makes SDL_ttf close the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        slot = std::make_unique<Font>();
        // Sized as on a 96-dpi screen, the screen the game's text sizes are made for.
        slot->font = TTF_OpenFontDPIRW(rw, 1, points, 96, 96);
        if (!slot->font)
            throw ProgramEnd{1, std::string("cannot open the font: ") + TTF_GetError()};
    }
    return *slot;
}

// The returned reference holds until a later miss finds the cache full and empties it.
const TtfText::Coverage& TtfText::coverageOf(std::string_view text, int points) {
    constexpr size_t kMostLines = 2000;  // then start afresh: the game shows far fewer at once
    auto key = std::make_pair(points, std::string(text));
    if (auto it = rendered_.find(key); it != rendered_.end()) return it->second;
    if (rendered_.size() >= kMostLines) rendered_.clear();
    // The entry exists before rendering, so a line that fails to render stays cached with zero
    // width, and draw() returns before reading its empty rowStart.
    Coverage& c = rendered_[key];
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(fontAt(points).font, key.second.c_str(), white);
    SDL_Surface* argb =
        glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (glyphs) SDL_FreeSurface(glyphs);
    if (!argb) return c;
    SDL_LockSurface(argb);
    c.width = argb->w;
    c.height = argb->h;
    for (int j = 0; j < argb->h; ++j) {
        c.rowStart.push_back(uint32_t(c.ink.size()));
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + size_t(j) * size_t(argb->pitch));
        for (int i = 0; i < argb->w; ++i) {
            const uint8_t alpha = uint8_t(row[i] >> 24);
            if (alpha == 0) continue;
            // Alphas 0, 90, 255, 255, 40 become the entries (1, 90, 1), (2, 255, 2) and (4, 40,
            // 1).
            int end = i + 1;
            while (alpha == 255 && end < argb->w && uint8_t(row[end] >> 24) == 255) ++end;
            c.ink.push_back({int16_t(i), alpha, uint16_t(end - i)});
            i = end - 1;
        }
    }
    // The closing offset gives the last row an end, as draw() reads rowStart[j + 1].
    c.rowStart.push_back(uint32_t(c.ink.size()));
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return c;
}

void TtfText::draw(Surface& target, int x, int y, std::string_view text, int points,
                   uint32_t pixel) {
    if (text.empty()) return;
    const Coverage& c = coverageOf(text, std::clamp(points, 1, 400));
    if (target.noting()) {
        const uint64_t what =
            fingerprintOf({uint64_t(std::hash<std::string_view>{}(text)), uint64_t(points), pixel});
        return target.note({x, y, x + c.width, y + c.height}, what);
    }
    const Rect& a = target.clip();
    // Columns and rows here count from the line's own corner: 40 columns drawn at x = 90 under a
    // clip ending at 100 leave i1 = 10.
    const int i0 = std::max(0, a.left - x), i1 = std::min(c.width, a.right - x);
    const int j0 = std::max(0, a.top - y), j1 = std::min(c.height, a.bottom - y);
    if (i0 >= i1) return;
    const uint32_t colour = pixel & 0xFFFFFFu;
    const bool whole = i0 == 0 && i1 == c.width;  // nearly always: no cut at the sides
    for (int j = j0; j < j1; ++j) {
        uint32_t* to = target.at(x + i0, y + j);  // column i0 of the line
        const Ink* p = c.ink.data() + c.rowStart[size_t(j)];
        const Ink* end = c.ink.data() + c.rowStart[size_t(j) + 1];
        for (; p != end; ++p) {
            int from = p->x, past = p->x + p->length;
            if (!whole) {
                // A run may straddle the cut; an entry wholly outside ends with from >= past and
                // writes nothing.
                from = std::max(from, i0);
                past = std::min(past, i1);
            }
            if (p->alpha != 255) {
                if (from < past) to[from - i0] = blend(to[from - i0], colour, p->alpha);
                continue;
            }
            for (int i = from; i < past; ++i) to[i - i0] = colour;
        }
    }
}

std::pair<int, int> TtfText::measure(std::string_view text, int points) {
    const std::string s(text);
    int w = 0, h = 0;
    TTF_SizeUTF8(fontAt(points).font, s.c_str(), &w, &h);
    return {w, h};
}

}  // namespace tumbrix
