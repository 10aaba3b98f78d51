/*
 * Polls the platform's keyboard into -1 or 0 flags, letting keyFeed alter the raw state before the
 * flags are derived.
 */
#include "input/dinput.h"

namespace tumbrix {

void DInput::readKeyboard() {
    if (!platform_) return;
    platform_->readKeyboard(keyboardState);
    if (keyFeed) keyFeed(keyboardState);
    for (int n = 1; n <= key::kLast; ++n) keys[size_t(n)] = keyboardState[size_t(n)] ? -1 : 0;
}

bool DInput::checkMouse() {
    return !platform_ || platform_->hasFocus();
}

}  // namespace tumbrix
