// The keyboard and pads as the SDL backend merges them into the game's key
// state, driven with SDL's own events and virtual pads under the dummy video
// driver: no window system and no real pad needed.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "input/dinput.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_pointer.h"
#include "test_game.h"

namespace tumbrix {
namespace {

std::vector<int> held(const KeyboardState& s) {
    std::vector<int> codes;
    for (size_t c = 0; c < s.size(); ++c)
        if (s[c]) codes.push_back(int(c));
    return codes;
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode place, SDL_Keycode symbol, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = symbol;
    e.key.keysym.mod = mod;
    return e;
}

Controls controlsFrom(const std::string& text) {
    std::vector<std::string> problems;
    Controls c = parseControls(text, sdlNameCheck(), problems);
    EXPECT_TRUE(problems.empty());
    return c;
}

// SDL with pads and no window system.
struct SdlPads : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        for (auto& [index, stick] : sticks) SDL_JoystickClose(stick);
        SDL_Quit();
    }

    // A virtual pad with every button and axis a game controller has.
    int attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        sticks[index] = SDL_JoystickOpen(index);
        return index;
    }
    void detach(int index) {
        SDL_JoystickClose(sticks[index]);
        sticks.erase(index);
        SDL_JoystickDetachVirtual(index);
    }
    void button(int index, SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(sticks[index], b, down ? 1 : 0);
    }
    void axis(int index, SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(sticks[index], a, value);
    }
    // Lets SDL read the pads and hands every event to the input.
    void pump(SdlInput& input, bool inLevel) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handle(e, inLevel);
    }
    std::vector<int> read(SdlInput& input, bool inLevel) {
        pump(input, inLevel);
        KeyboardState s;
        input.fill(s, inLevel);
        return held(s);
    }

    std::map<int, SDL_Joystick*> sticks;
};

using Codes = std::vector<int>;

TEST_F(SdlPads, APadPluggedInWorksAndOnePulledOutLetsGo) {
    SdlInput input(defaultControls());
    const int first = attach();
    pump(input, true);
    ASSERT_EQ(input.padCount(), 1);

    // A jumps in a level and chooses in the menus (Enter and Space both, so
    // the result panel's next level works too).
    EXPECT_EQ(read(input, true), Codes{});
    button(first, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read(input, true), (Codes{key::kPad8, key::kUp}));
    button(first, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(read(input, false), Codes{});
    button(first, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read(input, false), (Codes{key::kEnter, key::kSpace, key::kPadEnter}));
    button(first, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(read(input, true), Codes{});
    button(first, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(read(input, true), (Codes{key::kPad4, key::kLeft}));

    // Pulled out while the D-pad is held: nothing stays held.
    detach(first);
    EXPECT_EQ(read(input, true), Codes{});
    EXPECT_EQ(input.padCount(), 0);

    // Plugged in again, it works again.
    const int again = attach();
    button(again, SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(read(input, true), Codes{key::kEsc});
    EXPECT_EQ(input.padCount(), 1);
}

// The A that leaves a level is still down when the result panel comes up;
// there it would mean next level, so it waits to be let go.
TEST_F(SdlPads, AButtonHeldAcrossTheLevelsEndWaitsToBeLetGo) {
    SdlInput input(defaultControls());
    const int pad = attach();
    EXPECT_EQ(read(input, true), Codes{});
    button(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read(input, true), (Codes{key::kPad8, key::kUp}));
    button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(read(input, true), (Codes{key::kPad8, key::kPad4, key::kUp, key::kLeft}));
    // The D-pad means the same everywhere and goes on steering.
    EXPECT_EQ(read(input, false), (Codes{key::kPad4, key::kLeft})) << "A held across the change";
    button(pad, SDL_CONTROLLER_BUTTON_A, false);
    button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(read(input, false), Codes{});
    button(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read(input, false), (Codes{key::kEnter, key::kSpace, key::kPadEnter}));
}

TEST_F(SdlPads, TwoPadsMergeIntoOneKeyState) {
    SdlInput input(defaultControls());
    const int one = attach(), two = attach();
    EXPECT_EQ(read(input, true), Codes{});
    button(one, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    button(two, SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_EQ(read(input, true), (Codes{key::kR, key::kPad6, key::kRight}));
    detach(two);
    EXPECT_EQ(read(input, true), (Codes{key::kPad6, key::kRight}));
}

TEST_F(SdlPads, TheLeftStickSteersBeyondItsDeadZone) {
    SdlInput input(defaultControls());
    const int pad = attach();
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        Codes codes;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -8000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, {key::kPad4, key::kLeft}},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {key::kPad6, key::kRight}},
        {SDL_CONTROLLER_AXIS_LEFTY, 20000, {key::kPad2, key::kDown}},
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, {key::kPad8, key::kUp}},
        {SDL_CONTROLLER_AXIS_RIGHTX, -32768, {}},
    };
    for (const Case& c : cases) {
        axis(pad, c.axis, c.value);
        EXPECT_EQ(read(input, true), c.codes) << c.axis << " " << c.value;
        axis(pad, c.axis, 0);
    }
}

TEST_F(SdlPads, StartPausesInALevelAndChoosesInTheMenus) {
    SdlInput input(defaultControls());
    const int pad = attach();
    EXPECT_EQ(read(input, true), Codes{});
    input.takeActions();
    button(pad, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(read(input, true), Codes{});
    EXPECT_EQ(input.takeActions(), std::vector{Action::Pause});
    button(pad, SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(read(input, false), Codes{});
    button(pad, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(read(input, false), (Codes{key::kEnter, key::kPadEnter}));
    EXPECT_TRUE(input.takeActions().empty());
}

// Keys: a table of presses, each read alone, through the file's bindings.
TEST(SdlKeys, KeysHoldTheCodesTheirBindingsSay) {
    struct Case {
        const char* what;
        SDL_Scancode place;
        SDL_Keycode symbol;
        Codes codes;
    };
    const Controls controls = controlsFrom("left = Left, Keypad 4, A\nrestart = T\n");
    const Case cases[] = {
        {"an arrow holds its own place only", SDL_SCANCODE_LEFT, SDLK_LEFT, {key::kLeft}},
        {"a keypad key too", SDL_SCANCODE_KP_4, SDLK_KP_4, {key::kPad4}},
        {"another key steers with either setting",
         SDL_SCANCODE_A,
         SDLK_a,
         {key::kPad4, key::kLeft}},
        {"a remapped restart", SDL_SCANCODE_T, SDLK_t, {key::kR}},
        {"the old restart key is quiet", SDL_SCANCODE_R, SDLK_r, {}},
        {"letters follow the layout: the key labelled W", SDL_SCANCODE_Z, SDLK_w, {key::kW}},
        {"where W sits on a QWERTY board, another letter", SDL_SCANCODE_W, SDLK_z, {}},
        {"Home is no action's and keeps its place", SDL_SCANCODE_HOME, SDLK_HOME, {key::kHome}},
        {"the pause key never reaches the game", SDL_SCANCODE_P, SDLK_p, {}},
    };
    for (const Case& c : cases) {
        SdlInput input(controls);
        input.handle(keyEvent(SDL_KEYDOWN, c.place, c.symbol), true);
        KeyboardState s;
        input.fill(s, true);
        EXPECT_EQ(held(s), c.codes) << c.what;
        input.handle(keyEvent(SDL_KEYUP, c.place, c.symbol), true);
        input.fill(s, true);
        EXPECT_EQ(held(s), Codes{}) << c.what << ": not let go";
    }
}

TEST(SdlKeys, PlatformKeysComeOutAsActionsOncePerPress) {
    SdlInput input(defaultControls());
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12, SDLK_F12), true);
    SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12, SDLK_F12);
    repeat.key.repeat = 1;
    input.handle(repeat, true);
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11), true);
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_PAUSE, SDLK_PAUSE), true);
    EXPECT_EQ(input.takeActions(),
              (std::vector{Action::Screenshot, Action::FullScreen, Action::Pause}));
    EXPECT_TRUE(input.takeActions().empty());

    // Alt+Enter is full screen too, and its Enter stays away from the game
    // until it is let go.
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false);
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN), false);
    KeyboardState s;
    input.fill(s, false);
    EXPECT_EQ(input.takeActions(), std::vector{Action::FullScreen});
    EXPECT_EQ(held(s), Codes{}) << "platform keys or the swallowed Enter reached the game";
    EXPECT_FALSE(s[key::kEnter]);
    input.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN), false);
    input.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN), false);
    input.fill(s, false);
    EXPECT_TRUE(s[key::kEnter]);
}

// The whole way: a settings file on disk, the SDL backend, the game's own
// keyboard module.
struct SdlGame : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", config.str().c_str(), 1);
        std::filesystem::create_directories(config.path() / "tumbrix");
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    void settings(const std::string& text) {
        std::ofstream(config.path() / "tumbrix" / "controls.ini") << text;
    }
    testing::TempFolder config;
};

TEST_F(SdlGame, ARemappedKeyReachesTheGame) {
    settings("restart = T\n");
    auto platform = createSdlPlatform(true);
    DInput input;
    input.initInput(*platform);
    SDL_Event down = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_T, SDLK_t);
    SDL_PushEvent(&down);
    input.readKeyboard();
    EXPECT_EQ(input.keys[key::kR], -1);
    SDL_Event up = keyEvent(SDL_KEYUP, SDL_SCANCODE_T, SDLK_t);
    SDL_PushEvent(&up);
    SDL_Event r = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_R, SDLK_r);
    SDL_PushEvent(&r);
    input.readKeyboard();
    EXPECT_EQ(input.keys[key::kR], 0);
}

// A pad plugged in while the game runs steers it at once.
TEST_F(SdlGame, APadPluggedInWhileTheGameRunsReachesTheGame) {
    settings("");
    // The dummy driver's window never has the focus, and SDL keeps pads
    // quiet for a game in the background.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    auto platform = createSdlPlatform(true);
    unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    DInput input;
    input.initInput(*platform);
    input.readKeyboard();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    input.readKeyboard();
    EXPECT_EQ(input.keys[key::kRight], -1);
    EXPECT_EQ(input.keys[key::kPad6], -1);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    input.readKeyboard();
    EXPECT_EQ(input.keys[key::kRight], 0);
}

// The window's events are gathered once a frame, when the keys are read; what
// is queued after that is still taken by the frame's look at the messages,
// and a key taken there is held when the next frame reads the keys.
TEST_F(SdlGame, EventsQueuedAfterTheKeysWereReadAreTakenThatFrame) {
    settings("");
    auto platform = createSdlPlatform(true);
    platform->setInLevel(true);
    DInput input;
    input.initInput(*platform);
    input.readKeyboard();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    SDL_Event right = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    SDL_PushEvent(&right);
    EXPECT_TRUE(platform->processMessages()) << "the focus loss re-bases the clock";
    EXPECT_FALSE(platform->hasFocus());
    EXPECT_FALSE(platform->processMessages()) << "taken twice";
    platform->frameEnded();
    input.readKeyboard();
    EXPECT_EQ(input.keys[key::kRight], -1);
}

// The pause holds the game inside the platform and its clock stands still:
// what the game reads after it has moved on by a frame or so, not by the
// time paused.
TEST_F(SdlGame, APauseStopsTheClockTheGameReads) {
    settings("");
    auto platform = createSdlPlatform(true);
    platform->setInLevel(true);
    const Surface frame(kScreenWidth, kScreenHeight, pixelRgb(90, 140, 200));
    SDL_Event p = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_P, SDLK_p);
    SDL_PushEvent(&p);
    platform->processMessages();  // the press arrives; the pause waits for a frame to show
    platform->present(frame);
    const int32_t before = platform->ticks();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::thread resume([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event up = keyEvent(SDL_KEYUP, SDL_SCANCODE_P, SDLK_p);
        SDL_PushEvent(&up);
        SDL_Event again = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_P, SDLK_p);
        SDL_PushEvent(&again);
    });
    platform->processMessages();  // paused in here until the second press
    resume.join();
    const auto wall = std::chrono::steady_clock::now() - wallBefore;
    EXPECT_GE(wall, std::chrono::milliseconds(300));
    EXPECT_LT(platform->ticks() - before, 100);
    EXPECT_FALSE(platform->overlay().paused());
}

// Losing the focus pauses a level only when the settings file asks for it.
TEST_F(SdlGame, LosingTheFocusPausesOnlyWhenAskedTo) {
    for (const bool pauses : {false, true}) {
        settings(pauses ? "pause_on_focus_loss = true\n" : "");
        auto platform = createSdlPlatform(true);
        platform->setInLevel(true);
        platform->present(Surface(kScreenWidth, kScreenHeight));
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&lost);
        platform->processMessages();
        platform->present(Surface(kScreenWidth, kScreenHeight));
        std::thread resume([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            SDL_Event p = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_P, SDLK_p);
            SDL_PushEvent(&p);
        });
        const auto start = std::chrono::steady_clock::now();
        platform->processMessages();
        const auto waited = std::chrono::steady_clock::now() - start;
        resume.join();
        if (pauses)
            EXPECT_GE(waited, std::chrono::milliseconds(200));
        else
            EXPECT_LT(waited, std::chrono::milliseconds(200));
    }
}

// The pointer shows in a window while the mouse moves and hides after two
// seconds at rest; in full screen it never shows.
TEST(SdlPointer, ShowsWhileMovingInAWindowOnly) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Step {
        const char* what;
        bool move;
        Uint32 at;
        bool fullScreen;
        bool shown;
    };
    const Step steps[] = {
        {"moved in a window", true, 1000, false, true},
        {"still for under two seconds", false, 2999, false, true},
        {"still for two seconds", false, 3000, false, false},
        {"moved again", true, 5000, false, true},
        {"the window went full screen", false, 5100, true, false},
        {"moved in full screen", true, 6000, true, false},
    };
    Pointer pointer;
    for (const Step& s : steps) {
        if (s.move)
            pointer.moved(s.at, s.fullScreen);
        else
            pointer.update(s.at, s.fullScreen);
        EXPECT_EQ(pointer.shown(), s.shown) << s.what;
    }
    SDL_Quit();
}

}  // namespace
}  // namespace tumbrix
