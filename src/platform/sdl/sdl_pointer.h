// The mouse pointer: shown in a window while the mouse moves, hidden once it
// has stood still for two seconds, and always hidden in full screen. The
// game never uses the mouse, so the pointer is only in the way when still.
#pragma once

#include <SDL.h>

namespace tumbrix {

class Pointer {
  public:
    // Call on every mouse motion event.
    void moved(Uint32 now, bool fullScreen);
    // Call now and then (every frame): hides a pointer that has rested.
    void update(Uint32 now, bool fullScreen);
    bool shown() const { return shown_; }

  private:
    void show(bool on);

    bool shown_ = false;
    Uint32 lastMove_ = 0;
};

}  // namespace tumbrix
