// The keyboard and any number of gamepads, merged into the one key state the
// game reads. The settings file says which key or button stands for which of
// the game's keys; pads come and go while the game runs, and a pad that
// leaves lets go of everything it held. The platform's own keys (pause,
// screenshot, full screen) never reach the game: they come out as actions.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/controls_file.h"
#include "platform/platform.h"

namespace tumbrix {

// Names SDL knows, for reading the settings file.
NameCheck sdlNameCheck();

class SdlInput {
  public:
    explicit SdlInput(const Controls& controls);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Keys, pad buttons and pads arriving or leaving; other events pass by.
    void handle(const SDL_Event& e, bool inLevel);
    // The game's keys held now by the keyboard and every pad.
    void fill(KeyboardState& state, bool inLevel);
    // Nothing stays held that we cannot see let go (the focus went away).
    void releaseKeys();
    // The platform actions pressed since the last call, oldest first.
    std::vector<Action> takeActions();
    int padCount() const { return int(pads_.size()); }

  private:
    struct KeyBinding {
        Action action;
        SDL_Scancode place = SDL_SCANCODE_UNKNOWN;  // or, for letters and digits:
        SDL_Keycode symbol = SDLK_UNKNOWN;
    };
    struct PadBinding {
        Action action;
        SDL_GameControllerButton button;
        Binding::When when;
    };

    void handleKey(const SDL_KeyboardEvent& k, bool inLevel);
    void padButtonPressed(SDL_GameControllerButton button, bool inLevel);
    std::vector<int> codesOfKey(SDL_Scancode place, SDL_Keycode symbol) const;
    bool padHolds(SDL_GameController* pad, SDL_GameControllerButton button) const;
    void enterContext(bool inLevel);

    std::vector<KeyBinding> keys_;
    std::vector<PadBinding> padButtons_;
    std::map<SDL_Scancode, std::vector<int>> held_;  // keys down and the codes they hold
    std::vector<SDL_Scancode> swallowed_;            // Enter of an Alt+Enter, until released
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    // A button that means one thing in a level and another in the menus
    // (A: jump, choose) still held when a level starts or ends does nothing
    // until it is let go: the A that leaves a level must not also skip its
    // result panel.
    bool inLevel_ = false;
    std::map<SDL_JoystickID, std::vector<SDL_GameControllerButton>> stale_;
    std::vector<Action> actions_;
};

}  // namespace tumbrix
