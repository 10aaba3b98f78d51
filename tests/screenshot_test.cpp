// F12: the frame on screen written as an 800 x 600 PNG into the Pictures
// folder, exactly as the game drew it, with a notice shown over the coming
// frames (but not in the file).
#include "platform/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>

#include "test_game.h"

namespace tumbrix {
namespace {

// Sets an environment variable (or removes it, for null) while it lives.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string at once, because the pointer getenv returns may no
        // longer be good after the setenv or unsetenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    // Empty when the variable did not exist, which is not the same as existing with an empty
    // value; the destructor needs the difference to choose between setting and removing.
    std::optional<std::string> old_;
};

// The headless backend, keeping a copy of each frame the game hands it.
struct RecordingPlatform : HeadlessPlatform {
    using HeadlessPlatform::HeadlessPlatform;
    using HeadlessPlatform::present;
    void present(const Surface& frame, const Rect& area) override {
        // Copied before the base class gets the frame, so `last` holds what the game drew and
        // nothing the platform adds on top.
        last.copyFrom(0, 0, frame, area, false);
        HeadlessPlatform::present(frame, area);
    }
    Surface last{kScreenWidth, kScreenHeight};
};

std::optional<Surface> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Read as a little-endian 32-bit number, the bytes B, G, R, A give 0xAARRGGBB, so the mask in
    // the loop drops alpha and leaves 0xRRGGBB for comparing with surface pixels.
    image.format = PNG_FORMAT_BGRA;
    Surface s(int(image.width), int(image.height));
    std::vector<uint32_t> pixels(size_t(image.width) * image.height);
    // A row stride of 0 means rows packed without padding, which is what the index y * width + x
    // below relies on.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            s.setPixel(x, y, pixels[size_t(y) * image.width + size_t(x)] & 0xFFFFFFu);
    return s;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception, so a test
    // fails on its file count.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) files.push_back(e.path());
    return files;
}

TEST(Screenshot, F12WritesTheGamesFrameAsItWasDrawn) {
    testing::TempFolder pictures, save;
    // Declared after the folders, so the variable is put back before the folder it names is
    // removed.
    EnvVar env("XDG_PICTURES_DIR", pictures.str().c_str());
    HeadlessOptions options;
    // Pressed in frame 60; the logo reads no keys, so the platform sees it
    // once the frame is shown and writes the next one.
    options.keys = parseKeyScript("60 f12\n62\n");
    options.lastFrame = 61;
    RecordingPlatform platform(options);
    Tumbrix game(platform, GameSetup{save.str(), std::nullopt});
    // The platform ends the run by throwing ProgramEnd out of Init; it is caught here so the file
    // and the last frame can be compared afterwards.
    try {
        game.Init();
    } catch (const ProgramEnd&) {
    }
    const auto files = filesIn(pictures.path() / "Tumbrix");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("tumbrix-", 0), 0u) << files[0];
    const auto shot = readPng(files[0].string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), kScreenWidth);
    ASSERT_EQ(shot->height(), kScreenHeight);
    int differ = 0, noticed = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            differ += shot->pixel(x, y) != platform.last.pixel(x, y);
            // The same reference frame serves both counts: the file must match it in all 480000
            // pixels, while the screen must differ from it where the notice lies.
            noticed += platform.screen().pixel(x, y) != platform.last.pixel(x, y);
        }
    EXPECT_EQ(differ, 0) << "the file is not the frame the game drew";
    EXPECT_GT(noticed, 1000) << "no notice on screen";
    EXPECT_EQ(platform.overlay().notice(), "Screenshot saved");
}

TEST(Screenshot, TwoInOneSecondKeepBoth) {
    testing::TempFolder dir;
    const Surface frame(kScreenWidth, kScreenHeight, pixelRgb(1, 2, 3));
    std::string error;
    const auto a = saveScreenshot(frame, frame.rect(), dir.str(), error);
    // Names go down to the second, so two quick calls want the same one and the second has to pick
    // another. Should the clock tick over in between, the names differ anyway and the test still
    // holds.
    const auto b = saveScreenshot(frame, frame.rect(), dir.str(), error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_NE(*a, *b);
    EXPECT_EQ(filesIn(dir.path()).size(), 2u);
    // No folder can be created under /proc, which makes this a failure even for root.
    EXPECT_FALSE(saveScreenshot(frame, frame.rect(), "/proc/no-such-folder", error));
    EXPECT_NE(error, "");
}

TEST(Screenshot, NamesSayTheDateAndTime) {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 18;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    // Lets mktime work out daylight saving itself; a fixed value could shift the hour in some time
    // zones.
    t.tm_isdst = -1;
    EXPECT_EQ(screenshotName(std::mktime(&t)), "tumbrix-2026-12-18-14.05.09.png");
}

TEST(Screenshot, TheFolderIsThePicturesFolderOfTheDesktop) {
    testing::TempFolder home;
    EnvVar h("HOME", home.str().c_str());
    // With this unset the lookup falls back to .config under the temporary HOME, so the real
    // user's settings play no part.
    EnvVar config("XDG_CONFIG_HOME", nullptr);
    EnvVar data("XDG_DATA_HOME", nullptr);
    {
        EnvVar pictures("XDG_PICTURES_DIR", (home.str() + "/Shots").c_str());
        EXPECT_EQ(screenshotFolder(), home.str() + "/Shots/Tumbrix");
    }
    EnvVar pictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(screenshotFolder(), home.str() + "/Pictures/Tumbrix");
    std::filesystem::create_directories(home.path() / ".config");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next lookup reads it.
    std::ofstream(home.path() / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(screenshotFolder(), home.str() + "/Bilder/Tumbrix");
    // The test never makes Bilder itself; asking for the folder has created it.
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Bilder" / "Tumbrix"));
}

}  // namespace
}  // namespace tumbrix
