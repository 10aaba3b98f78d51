// The life of the program: start-up, the menu loop and shutdown.
#include <algorithm>
#include <exception>

#include "audio/sound_ids.h"
#include "menus/selection_state.h"
#include "menus/title_state.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {
constexpr int kUnsavedNoticeMs = 3000;
}

// save takes its folder from setup because s has already been moved from. The callback below holds
// this, so the object must stay at its address while save can call it.
Tumbrix::Tumbrix(Platform& p, GameSetup s)
    : platform(p),
      setup(std::move(s)),
      title(std::make_unique<TitleState>()),
      selection(std::make_unique<SelectionState>()),
      save(setup.saveDir, random),
      tempSurface(p.composeSurface(1600, 1200, viewRect)) {
    // A player started from a desktop launcher never sees stderr: the
    // platform shows it over the frame instead, the game's screens untouched.
    save.onUnsaved = [this](const std::string& reason) {
        platform.showNotice("Progress not saved: " + reason, kUnsavedNoticeMs);
    };
}

Tumbrix::~Tumbrix() = default;

// Never returns normally: each way out is an exception, in the end a ProgramEnd with the exit code
// for the caller to catch.
void Tumbrix::Init() {
    try {
        startUp();
        Logo();
        nextFrameTime = currentTick();
        menuLoop();
    } catch (const ProgramEnd&) {
        // An end asked for deeper down passes through with its own code and message.
        throw;
    } catch (const std::exception& e) {
        // Thrown from inside a handler, this leaves Init directly and is not caught by the
        // handlers here.
        EndIt(1, e.what());
    }
    EndIt();
}

void Tumbrix::startUp() {
    // Before validateSave, which may draw the filler of a new file from random.
    random.reseed(platform.randomSeed());
    dpiFactor = 120.0 / platform.logicalDpi();
    colorKey = pixelRgb(128, 128, 128);
    RestoreThingy();
    screenRect = {0, 0, kScreenWidth, kScreenHeight};
    // At 96 dpi the factor is 1.25, and 18.75 is cut to 18.
    textFont = int(dpiFactor * 15);

    // The loading screen: white "Loading..." on black.
    backBuffer.setFontPoints(textFont);
    backBuffer.setForeColor(colourNumber(255, 255, 255));
    backBuffer.colorFill(screenRect, 0);
    drawText(backBuffer, 20, 550, "Loading...");
    flip();

    noSound = kFalse;
    showFps = kFalse;
    initInput();
    initSound();
    InitSurfaces();
    loadAllSounds();
    // Ahead of readOptions, so that the options come from a checked file or from fresh defaults.
    validateSave();
    readOptions();
    playMusic(Music::kTitle, 0, kFalse);
    // Loading took time; the frame clock starts afresh from here.
    nextFrameTime = currentTick();
}

void Tumbrix::menuLoop() {
    // A result below 1 leaves the loop, and Init then ends the program with EndIt.
    while (TitleScreen() >= 1) {
        nextFrameTime = currentTick();
        int16_t k = firstUnfinishedLevel();
        int16_t chosen = levelSelection(k, true);
        while (chosen >= 1) {
            // The run may advance through several levels; k is where it stopped, and the selection
            // reopens with it. A choice below 1 goes back to the title.
            k = startLevelRange(chosen);
            chosen = levelSelection(k, false);
        }
        playMusic(Music::kTitle, 0, kFalse);
    }
}

void Tumbrix::EndIt(int exitCode, std::string message) {
    throw ProgramEnd{exitCode, std::move(message)};
}

void Tumbrix::doEvents() {
    if (platform.processMessages()) setRecalc();
}

void Tumbrix::flip() {
    platform.present(backBuffer);
}

}  // namespace tumbrix
