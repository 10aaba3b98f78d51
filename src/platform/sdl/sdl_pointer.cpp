/*
 * Turns SDL's cursor on and off from the motion times its caller passes in.
 */
#include "platform/sdl/sdl_pointer.h"

namespace tumbrix {

namespace {
constexpr Uint32 kRestMs = 2000;
}

void Pointer::show(bool on) {
    if (on == shown_) return;
    shown_ = on;
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

void Pointer::moved(Uint32 now, bool fullScreen) {
    lastMove_ = now;
    show(!fullScreen);
}

void Pointer::update(Uint32 now, bool fullScreen) {
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
    if (shown_ && (fullScreen || now - lastMove_ >= kRestMs)) show(false);
}

}  // namespace tumbrix
