// The game. One class owns every piece of game state and every game procedure;
// the subsystems are groups of its methods, each group in its own folder and
// files (shell, menus, save, level, world, render, audio, input). It reaches
// the machine only through the Platform it is given.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_copy.h"
#include "input/dinput.h"
#include "level/world_tables.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "render/picture_sizes.h"
#include "save/save_file.h"
#include "shell/random.h"

namespace tumbrix {

// One loaded picture.
struct Sprite {
    Surface surface;
    Rect srcRect;
};

// How the program was started (the command line of the app).
struct GameSetup {
    std::string saveDir;  // the folder that holds levels.dat
    // A level text read from disk instead of the built-in LEVEL resource.
    std::optional<std::string> levelText;
};

class Tumbrix {
public:
    Tumbrix(Platform& platform, GameSetup setup);
    ~Tumbrix();
    Tumbrix(const Tumbrix&) = delete;
    Tumbrix& operator=(const Tumbrix&) = delete;

    Platform& platform;
    GameSetup setup;

    // Called at the end of every frame, before the platform's own frame end
    // (the headless trace hangs here).
    std::function<void()> onFrameEnd;

    // ---- Start-up, menu loop and shutdown -------------------------------
    // Start-up, then the menu loop; ends the program by throwing ProgramEnd.
    [[noreturn]] void Init();
    // The start-up steps up to the logo, without the menu loop (tests and
    // tools that drive the game themselves call this).
    void startUp();
    [[noreturn]] void EndIt(int exitCode = 0, std::string message = {});
    void menuLoop();
    // Lets the window process its messages; focus changes raise recalc.
    void doEvents();
    void setRecalc() { recalc = kTrue; }

    Random random;
    double dpiFactor = 1.25;
    Rect screenRect{0, 0, kScreenWidth, kScreenHeight};
    int textFont = 18;  // points of the game's text face at size 15
    uint32_t colorKey = pixelRgb(128, 128, 128);
    int16_t recalc = kFalse;
    int16_t numpadKeys = kFalse, gameWon = kFalse, reverseMode = kFalse;
    int16_t sfxVolume = 10, musicVolume = 10;
    int16_t noSound = kFalse;
    int16_t showFps = kFalse;
    int32_t nextFrameTime = 0;
    Surface backBuffer{kScreenWidth, kScreenHeight};
    // Flip: shows the back buffer.
    void flip();

    // ---- Level run and frame loop ---------------------------------------
    void waitOnce();
    int32_t currentTick() { return platform.ticks(); }

    // ---- Logo ------------------------------------------------------------

    // ---- Title screen and level selection --------------------------------
    int16_t TitleScreen();
    int16_t levelSelection(int16_t& k, bool scroll);

    // ---- Saved progress ----------------------------------------------------
    SaveFile save;
    void validateSave() { save.validateSave(); }
    void readOptions();

    // ---- Level texts and the world tables ---------------------------------

    // ---- Characters, the player and their world ---------------------------

    // ---- Surfaces and pictures ---------------------------------------------
    std::array<Sprite, kPictureCount + 1> pictures;          // 1..131
    std::array<Sprite, kThumbnailCount + 1> levelPictures;   // 0..50
    Surface gameBackground;
    Surface menuBackground;
    Surface tempSurface;
    int16_t surfacesLost = kFalse;
    static constexpr Rect viewRect{400, 300, 1200, 900};

    void InitSurfaces();
    void loadPictures(std::array<Sprite, kPictureCount + 1>& target, int count);
    void loadLevelPictures(std::array<Sprite, kThumbnailCount + 1>& target, int count);
    static PictureSize pictureDesc(std::string_view resName);
    int16_t ExModeActive();
    void RestoreThingy();
    // Text at size n (points Int(dpiFactor x n)) for the surface's next text.
    void setTextSize(Surface& target, int n);
    // DrawText: the surface's fore colour and text size, top-left at (x, y).
    void drawText(Surface& target, int x, int y, std::string_view text);
    // Presents a composed frame: viewRect of tempSurface to the back buffer, flip.
    void presentTemp();

    // ---- Game view and head-up display ------------------------------------

    // ---- Sound --------------------------------------------------------------
    std::array<std::shared_ptr<const SampleBuffer>, 21> soundBuffers;  // id - 1
    std::array<SoundCopy, 101> playingSounds;  // 0 the music, 1..100 a ring of effects
    int16_t playPos = 0;
    std::array<int16_t, 22> soundLimit{};  // ids 1..21
    std::array<int16_t, 22> soundWait{};   // ids 1..21

    void initSound();
    void loadSound(int id, std::string_view resName);
    void loadAllSounds();
    void playSound(int16_t id, int32_t frequency, int16_t limited, int16_t volume);
    void playMusic(int16_t id, int16_t volume, int16_t fromMiddle);
    void setMusicVolume();
    void fixLimitedSoundEffects();
    // The attenuation of a play at `volume` with option level `option`.
    static int32_t scaledVolume(int option, int volume);

    // ---- Keyboard and mouse ------------------------------------------------
    DInput input;
    void initInput() { input.initInput(platform); }
    void readKeyboard() { input.readKeyboard(); }
    void checkMouse() {
        if (!input.checkMouse()) setRecalc();
    }
    int16_t keys(int code) const { return input.keys[size_t(code)]; }
};

}  // namespace tumbrix
