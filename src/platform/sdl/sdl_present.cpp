#include "platform/sdl/sdl_present.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>
#include <utility>

namespace tumbrix {

namespace {

bool isPlainRgb(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

}  // namespace

Surface& WindowPresenter::composeSurface(int width, int height, const Rect& view) {
    keepComposed();
    compose_ = Surface(width, height, view);
    view_ = view;
    return compose_;
}

// SDL frees the window's image only when it is next asked for after the
// window changed size: until then the composed frame can still be copied out.
bool WindowPresenter::windowResized() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w != width_ || h != height_;
}

void WindowPresenter::keepComposed() {
    if (!compose_.borrowed()) return;
    const uint32_t* from = compose_.at(view_.left, view_.top);
    const int stride = compose_.stride();
    compose_.useOwnPixels();
    for (int y = 0; y < view_.height(); ++y)
        std::memcpy(compose_.at(view_.left, view_.top + y), from + ptrdiff_t(y) * stride,
                    size_t(view_.width()) * sizeof(uint32_t));
}

// Once the window holds the composed frame unscaled (an 800 x 600 window,
// or a whole factor of one in a larger window), in the game's own pixel
// format, the next frames are composed right there.
void WindowPresenter::composeInWindowWhenPlain() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || SDL_MUSTLOCK(target) || !isPlainRgb(target->format)) return;
    const Rect fit = fitFrame(mode_, target->w, target->h);
    if (fit.width() != view_.width() || fit.height() != view_.height()) return;
    const int pitch = target->pitch / 4;
    compose_.borrowPixels(
        static_cast<uint32_t*>(target->pixels) + ptrdiff_t(fit.top) * pitch + fit.left, pitch);
}

// The black around a picture composed in place, after the window was
// uncovered: everything but the picture's rectangle.
void WindowPresenter::fillBorders() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    const Rect fit = fitFrame(mode_, target->w, target->h);
    const SDL_Rect around[] = {{0, 0, target->w, fit.top},
                               {0, fit.bottom, target->w, target->h - fit.bottom},
                               {0, fit.top, fit.left, fit.height()},
                               {fit.right, fit.top, target->w - fit.right, fit.height()}};
    for (const SDL_Rect& r : around)
        if (r.w > 0 && r.h > 0) SDL_FillRect(target, &r, 0);
}

void WindowPresenter::present(const Surface& frame, const Rect& area, const OverlayDraw& overlay,
                              const FrameParts* parts) {
    const bool composed = &frame == &compose_;
    // The window's image is about to be written over, or to go: the game's
    // frame must not go with it (an iris still reads it, frames later).
    if (compose_.borrowed() && (!composed || overlay || windowResized())) keepComposed();
    // What changed is only known against the frame the window shows now.
    const bool told = parts && composed && !overlay && shown_ != 0 && parts->since == shown_;
    shown_ = composed && !overlay ? frame.changes() : 0;
    if (composed && compose_.borrowed()) {
        // Composed in place: only telling the display is left. (Finding the
        // rows that changed would cost more here than sending them all.)
        if (std::exchange(redrawAll_, false)) {
            fillBorders();
            SDL_UpdateWindowSurface(window_);
            return;
        }
        const Rect fit = fitFrame(mode_, width_, height_);
        if (told) return sendParts(fit, parts->rects);
        const SDL_Rect r{fit.left, fit.top, fit.width(), fit.height()};
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
        return;
    }
    if (overlay) {
        overlaid_.copyFrom(0, 0, frame, area, false);
        overlay(overlaid_);
        present(overlaid_.at(0, 0), overlaid_.stride());
        return;
    }
    if (told) {
        partsInFrame_.clear();
        for (const Rect& r : parts->rects)
            partsInFrame_.push_back(
                {r.left - area.left, r.top - area.top, r.right - area.left, r.bottom - area.top});
    }
    present(frame.at(area.left, area.top), frame.stride(), told ? &partsInFrame_ : nullptr);
    if (composed && area.left == view_.left && area.top == view_.top) composeInWindowWhenPlain();
}

// The changed parts of a picture composed in place (nothing at all for a
// frame like the last).
void WindowPresenter::sendParts(const Rect& fit, const std::vector<Rect>& parts) {
    std::vector<SDL_Rect> rects;
    for (const Rect& p : parts)
        rects.push_back(
            {p.left - view_.left + fit.left, p.top - view_.top + fit.top, p.width(), p.height()});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

void WindowPresenter::present(const uint32_t* frame, int stride, const std::vector<Rect>* parts) {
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
    // The window's image keeps what was last shown in it: only the rows of
    // the picture that changed are written and sent again.
    const Band band =
        scaler_.scale(mode_, frame, stride, pixels, pitch, w, h, !whole && plain, parts);
    if (!plain)
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, pixels, w * 4, target->format->format,
                          target->pixels, target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (band.top >= band.bottom) return;  // the same picture as shown
    const Rect fit = fitFrame(mode_, w, h);
    const SDL_Rect r{fit.left, fit.top + band.top, fit.width(), band.bottom - band.top};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
}

// SDL asks the window manager for full screen; with none running, the X
// window keeps its old size and shows a slice of the picture. Then the
// window is placed over the display by hand.
void coverDisplayWhenFullScreen(SDL_Window* window) {
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth))
        return;
    if (int(w) == screen.w && int(h) == screen.h) return;
    XMoveResizeWindow(display, info.info.x11.window, screen.x, screen.y, unsigned(screen.w),
                      unsigned(screen.h));
    XRaiseWindow(display, info.info.x11.window);
    XFlush(display);
}

// Leaving full screen, a window manager puts the window back as it was; with
// none, the X window would stay as large as the display, so it is put back
// by hand.
void restoreWindowAfterFullScreen(SDL_Window* window, const SDL_Rect& windowed) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, windowed.x, windowed.y,
                      unsigned(windowed.w), unsigned(windowed.h));
    XFlush(info.info.x11.display);
}

}  // namespace tumbrix
