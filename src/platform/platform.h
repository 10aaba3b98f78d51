// What the game needs from the machine: a window showing 800 x 600 frames,
// the keyboard, a millisecond clock, a sound mixer and text drawing. Two
// backends implement it: SDL2 for play and a headless one for tests and tools.
// Game code sees only this header and the other platform headers.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mixer.h"
#include "platform/overlay.h"
#include "platform/surface.h"

namespace tumbrix {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// Thrown to end the program: by EndIt, by a quit request of the desktop and
// by a headless run that reached its last frame. `message` is empty for a
// normal end and says what went wrong otherwise.
struct ProgramEnd {
    int exitCode = 0;
    std::string message;
};

// Key state as the game reads it: byte n is nonzero while key n is down, n
// being the PC keyboard scan code (plus 128 for the extended keys).
using KeyboardState = std::array<uint8_t, 256>;

// Bold sans-serif text, anti-aliased onto a surface, glyphs only.
class TextRenderer {
  public:
    virtual ~TextRenderer() = default;
    // Draws text with its top-left at (x, y) in `pixel` colour at a size in
    // points (as shown on a 96-dpi screen).
    virtual void draw(Surface& target, int x, int y, std::string_view text, int points,
                      uint32_t pixel) = 0;
    // Width and height in pixels the text would take.
    virtual std::pair<int, int> measure(std::string_view text, int points) = 0;
};

// What changed in a frame since an earlier one: see Platform::presentParts.
struct FrameParts {
    uint64_t since;
    const std::vector<Rect>& rects;  // none: nothing changed
};

class Platform {
  public:
    virtual ~Platform() = default;

    // The surface the game composes its frames on, `width` x `height` in the
    // game's own coordinates, of which only `view` (800 x 600, what is shown)
    // holds pixels. The backend decides where they live: in the window's own
    // image when the window shows them as they are, so showing a frame then
    // copies nothing. Asked for once; the surface lasts as long as the backend.
    virtual Surface& composeSurface(int width, int height, const Rect& view) {
        compose_ = Surface(width, height, view);
        return compose_;
    }

    // Shows the 800 x 600 `area` of a surface as the next frame.
    virtual void present(const Surface& frame, const Rect& area) = 0;
    void present(const Surface& frame) { present(frame, frame.rect()); }
    // The same for a frame known to differ from an earlier one of the same
    // surface, the one whose change mark was `parts.since`, only within
    // `parts.rects`: a backend still showing that one may send only those.
    virtual void presentParts(const Surface& frame, const Rect& area, const FrameParts& parts) {
        (void)parts;
        present(frame, area);
    }
    // Lets the window process pending events. Returns true when one of them
    // asks for the frame clock to be re-based (focus gained or lost, resize).
    // A quit request of the desktop throws ProgramEnd.
    virtual bool processMessages() = 0;
    // False while the game cannot be seen (minimised, hidden): the game then
    // waits, processing events, before it draws again.
    virtual bool displayActive() = 0;
    // False while the game is not the window in front.
    virtual bool hasFocus() = 0;
    // Horizontal logical pixels per inch of the screen text is sized for.
    virtual int logicalDpi() { return 96; }

    virtual void readKeyboard(KeyboardState& state) = 0;

    // Milliseconds from an arbitrary start, never going backwards.
    virtual int32_t ticks() = 0;
    // Returns once ticks() has reached `deadline`.
    virtual void waitUntil(int32_t deadline) = 0;
    // The frame pacing calls this at the end of every frame.
    virtual void frameEnded() {}

    // The mixer of the sound device, or null when there is no sound device.
    virtual Mixer* mixer() = 0;
    virtual TextRenderer& text() = 0;

    // Seed for the game's random generator.
    virtual uint32_t randomSeed() = 0;

    // Shows a line of text over the coming frames for about `millis` ms,
    // drawn by the platform above whatever the game composed.
    void showNotice(std::string_view text, int millis) {
        overlay_.showNotice(std::string(text), overlayClock() + millis);
    }
    Overlay& overlay() { return overlay_; }

    // The level run tells the platform while a level is played: only then
    // does the pause key pause, and a pad's A jumps there but chooses in the
    // menus. The game's reading of keys is the same either way.
    void setInLevel(bool inLevel) { inLevel_ = inLevel; }
    bool inLevel() const { return inLevel_; }

  protected:
    // Writes `area` of `frame` to the screenshot folder and says so on screen.
    void takeScreenshot(const Surface& frame, const Rect& area);
    // The clock notices last by: wall time in play, virtual time headless.
    virtual int64_t overlayClock() { return ticks(); }
    Overlay overlay_;
    bool inLevel_ = false;
    Surface compose_;
};

}  // namespace tumbrix
