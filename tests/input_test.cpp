// Keys: the scancode mapping of the window backend, the key array and the
// headless key scripts.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"
#include "test_game.h"

namespace tumbrix {
namespace {

// Follows a key from the backend to the game. The mapping from SDL scancodes to key codes is
// checked first, then the way DInput copies held keys from the raw state into its key array. The
// script tests parse text into entries and play them back through the headless platform, which
// picks the entry by the number of frames ended so far.
TEST(Keys, EveryKeyTheGameReadsHasItsCode) {
    struct Case {
        SDL_Scancode sdl;
        int code;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, key::kEsc},
        {SDL_SCANCODE_W, key::kW},
        {SDL_SCANCODE_R, key::kR},
        {SDL_SCANCODE_RETURN, key::kEnter},
        {SDL_SCANCODE_SPACE, key::kSpace},
        {SDL_SCANCODE_F1, key::kF1},
        {SDL_SCANCODE_KP_8, key::kPad8},
        {SDL_SCANCODE_KP_2, key::kPad2},
        {SDL_SCANCODE_KP_4, key::kPad4},
        {SDL_SCANCODE_KP_6, key::kPad6},
        {SDL_SCANCODE_KP_ENTER, key::kPadEnter},
        {SDL_SCANCODE_UP, key::kUp},
        {SDL_SCANCODE_DOWN, key::kDown},
        {SDL_SCANCODE_LEFT, key::kLeft},
        {SDL_SCANCODE_RIGHT, key::kRight},
        {SDL_SCANCODE_HOME, key::kHome},
        {SDL_SCANCODE_END, key::kEnd},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyCodeOfScancode(c.sdl), c.code) << SDL_GetScancodeName(c.sdl);
    EXPECT_EQ(keyCodeOfScancode(SDL_SCANCODE_A), 30);
    EXPECT_EQ(keyCodeOfScancode(SDL_SCANCODE_DELETE), 211);
    // A scancode without a code gives 0 and is not an error.
    EXPECT_EQ(keyCodeOfScancode(SDL_SCANCODE_AUDIOPLAY), 0);
}

TEST(Keys, KeyArrayHoldsCodesOneTo211) {
    HeadlessPlatform p;
    DInput input;
    input.initInput(p);
    // The array has slots 0 to 211, so 211 is the last code that fits and 219 would land beyond
    // its end.
    p.holdKeys({key::kSpace, 219, 211});
    for (int read = 0; read < 3; ++read) {  // a held key stays down read after read
        input.readKeyboard();
        EXPECT_EQ(input.keys[key::kSpace], -1);
    }
    EXPECT_EQ(input.keys[211], -1);
    EXPECT_EQ(input.keys[0], 0);
    EXPECT_EQ(input.keyboardState[219], 0x80);  // the left Windows key is read but never copied
    EXPECT_EQ(input.keys.size(), 212u);
}

TEST(KeyScript, HoldsExactlyTheKeysOfTheLatestLine) {
    const KeyScript s = parseKeyScript(
        "# walk, then jump\n"
        "1 right\n"
        "10 right up   # both at once\n"
        "\n"
        "12\n");
    // Five lines of text make three entries: the comment and the blank line make none, but the
    // bare 12 makes one without keys, which is how a script lets go.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].frame, 10);
    EXPECT_EQ(s[1].keys, (std::vector<int>{key::kRight, key::kUp}));
    EXPECT_TRUE(s[2].keys.empty());

    HeadlessOptions o;
    o.keys = s;
    HeadlessPlatform p(o);
    KeyboardState k;
    p.readKeyboard(k);  // frame 1
    EXPECT_EQ(k[key::kRight], 0x80);
    EXPECT_EQ(k[key::kUp], 0);
    // Frame 1 is current before any frame has ended, so nine calls lead to frame 10 and two more
    // to 12.
    for (int i = 0; i < 9; ++i) p.frameEnded();
    p.readKeyboard(k);  // frame 10
    EXPECT_EQ(k[key::kUp], 0x80);
    p.frameEnded();
    p.frameEnded();
    p.readKeyboard(k);  // frame 12: released
    EXPECT_EQ(k[key::kRight], 0);
}

TEST(KeyScript, FaultsNameTheLine) {
    // In turn: a frame that is no number, an unknown key name, frames running backwards and a
    // negative frame.
    for (const char* bad : {"1 right\nx left\n", "1 jump\n", "5 up\n3 down\n", "-2 up\n"}) {
        try {
            parseKeyScript(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tumbrix
