// SDL scancodes as the game's key codes (PC scan codes, 128 added for the
// extended keys).
#pragma once

#include <SDL.h>

namespace tumbrix {

int keyCodeOfScancode(SDL_Scancode sc);

}  // namespace tumbrix
