/*
 * Turns SDL's keyboard and gamepad events into the game's key state and a queue of platform
 * actions. The constructor resolves the names in the settings to SDL keys and buttons. handle then
 * records which keys are down and which pads are connected, and queues an action when a press is
 * bound to one without game codes. fill rebuilds the whole key state at each call, from the
 * recorded keys and from the pads' buttons and sticks as they are at that moment. Whether an
 * action has game codes, as gameCodesOf tells, decides which of the two ways it takes.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <utility>

#include "platform/key_codes.h"
#include "platform/sdl/sdl_keys.h"

namespace tumbrix {

namespace {

// How far the left stick must lean before it counts as a D-pad press.
constexpr Sint16 kStickDeadZone = 12000;

// The game's keys an action holds. Left, right, up and down hold both the
// arrow and the keypad code, so a pad steers whichever movement keys the
// settings page chose; an arrow or keypad key itself holds only its own.
std::span<const int> gameCodesOf(Action a) {
    // Static, because the returned span only points at these arrays and must outlive the call.
    static constexpr int left[] = {key::kLeft, key::kPad4}, right[] = {key::kRight, key::kPad6},
                         up[] = {key::kUp, key::kPad8}, down[] = {key::kDown, key::kPad2},
                         choose[] = {key::kEnter, key::kPadEnter}, back[] = {key::kEsc},
                         restart[] = {key::kR}, next[] = {key::kSpace}, win[] = {key::kW},
                         fps[] = {key::kF1};
    switch (a) {
        case Action::Left:
            return left;
        case Action::Right:
            return right;
        case Action::Up:
            return up;
        case Action::Down:
            return down;
        case Action::Choose:
            return choose;
        case Action::Back:
            return back;
        case Action::Restart:
            return restart;
        case Action::Next:
            return next;
        case Action::Win:
            return win;
        case Action::Fps:
            return fps;
        // An empty span marks a platform action: handleKey and padButtonPressed queue exactly
        // those, and fill has nothing to set for them.
        default:
            return {};
    }
}

// A code some action holds: such a key of its own goes quiet once it is
// bound elsewhere (restart on T leaves R doing nothing).
bool ownedByAnAction(int code) {
    for (size_t a = 0; a < kActionCount; ++a) {
        const auto codes = gameCodesOf(Action(a));
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) return true;
    }
    return false;
}

// Letters and digits follow the keyboard layout (the W of the win picture is
// the key labelled W); the rest go by their place.
bool bySymbol(std::string_view name) {
    // The cast matters: isalnum is undefined for a negative char, which a byte of a UTF-8 name can
    // be.
    return name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]));
}

SDL_GameControllerButton padButtonOfName(std::string_view name) {
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str());
}

// Away from Always, both sides must agree: InLevel holds when inLevel is true, the remaining case
// when it is false.
bool holdsWhen(Binding::When when, bool inLevel) {
    return when == Binding::When::Always || (when == Binding::When::InLevel) == inLevel;
}

}  // namespace

NameCheck sdlNameCheck() {
    return {[](std::string_view name) {
                const std::string n(name);
                return SDL_GetScancodeFromName(n.c_str()) != SDL_SCANCODE_UNKNOWN ||
                       SDL_GetKeyFromName(n.c_str()) != SDLK_UNKNOWN;
            },
            [](std::string_view name) {
                return padButtonOfName(name) != SDL_CONTROLLER_BUTTON_INVALID;
            }};
}

SdlInput::SdlInput(const Controls& controls) {
    for (size_t a = 0; a < kActionCount; ++a) {
        for (const Binding& b : controls.bindings[a]) {
            const std::string n = b.name;
            if (b.device == Binding::Device::Pad) {
                const auto button = padButtonOfName(n);
                if (button != SDL_CONTROLLER_BUTTON_INVALID)
                    padButtons_.push_back({Action(a), button, b.when});
                continue;
            }
            KeyBinding k{Action(a)};
            if (!bySymbol(n)) k.place = SDL_GetScancodeFromName(n.c_str());
            // Reached for letters and digits, and for names without a scancode. A binding thus has
            // either a place or a symbol, not both, and the matching code relies on that by
            // testing the symbol first. A name SDL knows in neither way is dropped.
            if (k.place == SDL_SCANCODE_UNKNOWN) k.symbol = SDL_GetKeyFromName(n.c_str());
            if (k.place != SDL_SCANCODE_UNKNOWN || k.symbol != SDLK_UNKNOWN) keys_.push_back(k);
        }
    }
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlInput::handle(const SDL_Event& e, bool inLevel) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key, inLevel);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index, for a removed one an instance id. The
            // map is keyed by instance id, so the id has to be asked from the opened pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // A pad announced twice is opened once.
                if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            break;
        // Only the press matters here, for actions; what a pad holds is polled in fill, so button
        // releases need no case.
        case SDL_CONTROLLERBUTTONDOWN:
            padButtonPressed(SDL_GameControllerButton(e.cbutton.button), inLevel);
            break;
        default:
            break;
    }
}

void SdlInput::handleKey(const SDL_KeyboardEvent& k, bool) {
    const SDL_Scancode place = k.keysym.scancode;
    const bool enter = place == SDL_SCANCODE_RETURN || place == SDL_SCANCODE_KP_ENTER;
    // Keys are recorded by place, not symbol, so that a release finds its press even if the layout
    // changed in between.
    if (k.type == SDL_KEYUP) {
        held_.erase(place);
        std::erase(swallowed_, place);
        return;
    }
    if (enter && (k.keysym.mod & KMOD_ALT)) {
        if (!k.repeat) actions_.push_back(Action::FullScreen);
        // Repeats add the same place again; std::erase removes all the copies at release.
        swallowed_.push_back(place);  // the game never sees this Enter
        return;
    }
    // If Alt is let go first, Enter goes on repeating without the modifier and would otherwise
    // reach the game.
    if (std::find(swallowed_.begin(), swallowed_.end(), place) != swallowed_.end()) return;
    // A key kept down queues its action once, not with each repeat.
    if (!k.repeat) {
        for (const KeyBinding& b : keys_) {
            const bool match =
                b.symbol != SDLK_UNKNOWN ? k.keysym.sym == b.symbol : place == b.place;
            if (match && gameCodesOf(b.action).empty()) actions_.push_back(b.action);
        }
    }
    held_[place] = codesOfKey(place, k.keysym.sym);
}

// The left arrow bound to Left holds just its own code, but a letter bound to Left holds both
// kLeft and kPad4. A key bound to a platform action gets no codes at all. An unbound key keeps its
// own code unless some action owns that code; 0 means the game has no code for it.
std::vector<int> SdlInput::codesOfKey(SDL_Scancode place, SDL_Keycode symbol) const {
    const int own = keyCodeOfScancode(place);
    std::vector<int> codes;
    bool bound = false;
    for (const KeyBinding& b : keys_) {
        if (b.symbol != SDLK_UNKNOWN ? symbol != b.symbol : place != b.place) continue;
        bound = true;
        const auto of = gameCodesOf(b.action);
        if (std::find(of.begin(), of.end(), own) != of.end())
            codes.push_back(own);
        else
            codes.insert(codes.end(), of.begin(), of.end());
    }
    if (!bound && own != 0 && !ownedByAnAction(own)) codes.push_back(own);
    return codes;
}

void SdlInput::padButtonPressed(SDL_GameControllerButton button, bool inLevel) {
    for (const PadBinding& b : padButtons_) {
        if (b.button == button && holdsWhen(b.when, inLevel) && gameCodesOf(b.action).empty())
            actions_.push_back(b.action);
    }
}

// The left stick doubles as the D-pad: x = -12001 counts as left, -12000 does not yet. SDL's y
// axis grows downwards, so up is negative.
bool SdlInput::padHolds(SDL_GameController* pad, SDL_GameControllerButton button) const {
    if (SDL_GameControllerGetButton(pad, button)) return true;
    const Sint16 x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    const Sint16 y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return x < -kStickDeadZone;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return x > kStickDeadZone;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return y < -kStickDeadZone;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return y > kStickDeadZone;
        default:
            return false;
    }
}

// The list starts afresh at each switch between level and menus. Bindings that hold always are
// left out, since their meaning does not change.
void SdlInput::enterContext(bool inLevel) {
    inLevel_ = inLevel;
    stale_.clear();
    for (const auto& [id, pad] : pads_)
        for (const PadBinding& b : padButtons_)
            if (b.when != Binding::When::Always && padHolds(pad, b.button))
                stale_[id].push_back(b.button);
}

void SdlInput::fill(KeyboardState& state, bool inLevel) {
    // This must come before the pads are read, or a button held across the switch would act in its
    // new meaning for one call.
    if (inLevel != inLevel_) enterContext(inLevel);
    state.fill(0);
    for (const auto& [place, codes] : held_)
        for (int c : codes) state[size_t(c)] = 0x80;
    for (const auto& [id, pad] : pads_) {
        auto& stale = stale_[id];
        SDL_GameController* const held = pad;  // clang 14 cannot capture a structured binding
        // Buttons let go since the last call leave the list first, so their next press counts
        // again.
        std::erase_if(stale, [&](SDL_GameControllerButton b) { return !padHolds(held, b); });
        for (const PadBinding& b : padButtons_) {
            if (!holdsWhen(b.when, inLevel) || !padHolds(pad, b.button)) continue;
            if (std::find(stale.begin(), stale.end(), b.button) != stale.end()) continue;
            // Codes are only ever set here, not cleared, so a key and several pads can hold the
            // same code without disturbing each other.
            for (int c : gameCodesOf(b.action)) state[size_t(c)] = 0x80;
        }
    }
}

// Pads need no clearing, as fill asks them directly. A repeat that arrives later for a key still
// down records it again.
void SdlInput::releaseKeys() {
    held_.clear();
}

// The exchange leaves the queue empty, so each press is handed out once.
std::vector<Action> SdlInput::takeActions() {
    return std::exchange(actions_, {});
}

}  // namespace tumbrix
