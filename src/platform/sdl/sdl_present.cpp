#include "platform/sdl/sdl_present.h"

#include <SDL.h>

#include <cstring>

namespace tumbrix {

namespace {

bool isPlainRgb(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

}  // namespace

void WindowPresenter::present(const uint32_t* frame, int stride) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const int w = target->w, h = target->h;
    const bool whole = redrawAll_ || w != width_ || h != height_;
    width_ = w;
    height_ = h;
    redrawAll_ = false;
    const bool plain = isPlainRgb(target->format);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    uint32_t* pixels = static_cast<uint32_t*>(target->pixels);
    int pitch = target->pitch / 4;
    if (!plain) {
        // Rare: a window that is not 32-bit RGB gets our picture converted.
        converted_.resize(size_t(w) * size_t(h));
        pixels = converted_.data();
        pitch = w;
    }
    if (whole || !plain) {
        for (int y = 0; y < h; ++y)
            std::memset(pixels + size_t(y) * size_t(pitch), 0, size_t(w) * sizeof(uint32_t));
    }
    scaler_.scale(mode_, frame, stride, pixels, pitch, w, h);
    if (!plain)
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, pixels, w * 4, target->format->format,
                          target->pixels, target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    const Rect fit = fitFrame(mode_, w, h);
    const SDL_Rect r{fit.left, fit.top, fit.width(), fit.height()};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
}

void coverDisplayWhenFullScreen(SDL_Window* window) {
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w == screen.w && h == screen.h) return;
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
}

}  // namespace tumbrix
