// The settings file: written with the defaults on the first run, read line by
// line, a line it cannot understand reported by its number and left at its
// default while the rest still counts.
#include "platform/controls_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/sdl/sdl_input.h"
#include "test_game.h"

namespace tumbrix {
namespace {

// Checks the path from settings text to bindings: parseControls turns text into Controls and lists
// problems, while loadControls does the same for the file under XDG_CONFIG_HOME and prints the
// problems to a stream. The helpers key and pad build the expected bindings, whose order within an
// action counts. Tests that call loadControls need a ConfigHome alive first, so that the user's
// own settings are neither read nor written.
Binding key(std::string name) {
    return {Binding::Device::Key, std::move(name), Binding::When::Always};
}
Binding pad(std::string name, Binding::When when = Binding::When::Always) {
    return {Binding::Device::Pad, std::move(name), when};
}

// Points XDG_CONFIG_HOME at a folder of its own while it lives.
class ConfigHome {
  public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    // had_ tells a variable that was unset from one set to an empty string.
    ConfigHome() {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        if (old) old_ = old;
        had_ = old != nullptr;
        setenv("XDG_CONFIG_HOME", dir.str().c_str(), 1);
    }
    // Puts the variable back as it was found, or removes it if there was none. The members, dir
    // among them, are destroyed only after this body has run.
    ~ConfigHome() {
        if (had_)
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    std::string file() const { return dir.str() + "/tumbrix/controls.ini"; }
    testing::TempFolder dir;

  private:
    std::string old_;
    bool had_ = false;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ControlsFile, TheDefaultFileNamesOnlyKeysAndButtonsSdlKnows) {
    std::vector<std::string> problems;
    const Controls c = parseControls(defaultControlsText(), sdlNameCheck(), problems);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(c.bindings, defaultControls().bindings);
    // The pad defaults: A jumps in a level and chooses elsewhere, Start pauses
    // in a level and chooses elsewhere.
    EXPECT_EQ(c.of(Action::Up), (std::vector{key("Up"), key("Keypad 8"), pad("dpup"),
                                             pad("a", Binding::When::InLevel)}));
    EXPECT_EQ(c.of(Action::Pause),
              (std::vector{key("P"), key("Pause"), pad("start", Binding::When::InLevel)}));
    EXPECT_FALSE(c.pauseOnFocusLoss);
    EXPECT_EQ(c.scale, ScaleMode::Sharp);
}

TEST(ControlsFile, TheFirstRunWritesTheDefaultsAndLaterRunsReadTheFile) {
    ConfigHome home;
    std::ostringstream err;
    loadControls(sdlNameCheck(), err);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(readAll(home.file()), defaultControlsText());

    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadControls reads it. Opening it this way also discards the defaults written above.
    std::ofstream(home.file()) << "restart = T, pad x\nscale = integer\n";
    const Controls c = loadControls(sdlNameCheck(), err);
    EXPECT_EQ(c.of(Action::Restart), (std::vector{key("T"), pad("x")}));
    EXPECT_EQ(c.scale, ScaleMode::Integer);
    // An action the file does not mention keeps its default bindings.
    EXPECT_EQ(c.of(Action::Left), defaultControls().of(Action::Left));
    EXPECT_EQ(readAll(home.file()), "restart = T, pad x\nscale = integer\n") << "file rewritten";
}

TEST(ControlsFile, ABadLineIsReportedByNumberAndKeepsItsDefault) {
    struct Case {
        std::string line;
        std::string said;
    };
    const Case cases[] = {
        {"restart = R, Hyper Banana", "no key is called 'Hyper Banana'"},
        {"restart = pad zz", "no pad button is called 'zz'"},
        {"restart = level start", "should read 'level pad BUTTON'"},
        {"restart R", "expected 'name = value'"},
        {"jump = Space", "unknown setting 'jump'"},
        {"scale = blurry", "scale is sharp, integer or stretch"},
        {"pause_on_focus_loss = yes", "pause_on_focus_loss is true or false"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const std::string text = "# comment\n\nfps = F2\n" + c.line + "\nwin = Q\n";
        const Controls got = parseControls(text, sdlNameCheck(), problems);
        ASSERT_EQ(problems.size(), 1u) << c.line;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(problems[0].rfind("line 4: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.said), std::string::npos) << problems[0];
        const Controls d = defaultControls();
        // One bad name rejects the whole line: "R, Hyper Banana" must leave the full default list,
        // not R alone.
        EXPECT_EQ(got.of(Action::Restart), d.of(Action::Restart)) << c.line;
        EXPECT_EQ(got.scale, d.scale) << c.line;
        EXPECT_EQ(got.pauseOnFocusLoss, d.pauseOnFocusLoss) << c.line;
        // The lines around it still count.
        EXPECT_EQ(got.of(Action::Fps), std::vector{key("F2")}) << c.line;
        EXPECT_EQ(got.of(Action::Win), std::vector{key("Q")}) << c.line;
    }
}

TEST(ControlsFile, LoadingReportsProblemsOnTheErrorStreamWithThePath) {
    ConfigHome home;
    // An ofstream creates no folders, so the one for the settings has to exist before the file is
    // written.
    std::filesystem::create_directories(home.dir.path() / "tumbrix");
    // Covers Windows line ends, an empty item between two commas and a trailing space, all
    // accepted silently; only the third line is a fault.
    std::ofstream(home.file()) << "pause_on_focus_loss = true\r\nback = Escape,, pad b \r\nbad\r\n";
    std::ostringstream err;
    const Controls c = loadControls(sdlNameCheck(), err);
    EXPECT_TRUE(c.pauseOnFocusLoss);
    EXPECT_EQ(c.of(Action::Back), (std::vector{key("Escape"), pad("b")}));
    EXPECT_EQ(err.str(),
              "tumbrix: " + home.file() + " line 3: expected 'name = value' (the default stays)\n");
}

TEST(ControlsFile, AnActionCanBeLeftWithoutKeys) {
    std::vector<std::string> problems;
    // An empty value is a choice, not an error: it clears the three default bindings of Pause
    // instead of falling back to them.
    const Controls c = parseControls("pause =\n", sdlNameCheck(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(c.of(Action::Pause).empty());
}

}  // namespace
}  // namespace tumbrix
