// Level runs: one world step, a level played frame by frame, and a run of
// levels with restarts, the result sequence and the record it stores.
#include <cmath>
#include <cstdlib>

#include "audio/sound_ids.h"
#include "base/level_count.h"
#include "base/numbers.h"
#include "shell/tumbrix.h"

namespace tumbrix {

// The order is behaviour: what one mover changes, the movers after it see.
void Tumbrix::onePlayLoop(bool handleInput) {
    moveCharacters();
    if (switchOn >= 1 && switchOn <= 9999) doToggle();
    moverIndex = 0;
    getCloseObjects(characters[0].numObject, closeObjects, closeCount);
    if (handleInput) handlePlayerInput();
    movePlayer();
    moveEffects();
    fixLimitedSoundEffects();
    bounceChickCounter();
    slideLevelName();
    countFrames();
}

// The head-up chick counter hops when a chick is eaten, and keeps hopping
// once the exit is open.
void Tumbrix::bounceChickCounter() {
    counterSpeed += 1;
    counterY = round16(counterY + double(counterSpeed));
    if (counterY > 0) {
        counterY = 0;
        counterSpeed = float(-std::fabs(double(counterSpeed) / 1.5));
        if (std::fabs(counterSpeed) < 2) counterSpeed = 0;
    }
    if (counterY == 0 && chicksEaten >= chicksNeeded) counterSpeed = -5;
}

// The level-name banner slides in, rests and slides out again.
void Tumbrix::slideLevelName() {
    const float t = nameClock;
    if (t < 45)
        ++nameY;
    else if (t >= 200 && t < 300)
        --nameY;
    if (t < 300) nameClock += 1;
}

void Tumbrix::countFrames() {
    ++frameCount;
    if (currentTick() > fpsTime + 1000) {
        fpsTime = currentTick();
        fps = frameCount;
        frameCount = 0;
    }
}

void Tumbrix::playLevel(int16_t num) {
    // The traces name the level; the credits level is played from the title
    // screen, outside any run of levels.
    const int16_t outer = currentLevel;
    currentLevel = num;
    playing = kTrue;
    const int32_t t = currentTick();
    nextFrameTime = levelStartTime = fpsTime = t;
    fps = 0;
    frameCount = 0;
    // Only while a level is played may the platform pause it (its clock
    // stands still then, so the level time leaves the pause out).
    platform.setInLevel(true);
    if (runListener) runListener->playStarts();
    while (playing) {
        onePlayLoop(true);
        levelTime = currentTick() - levelStartTime;
        blt(false);
        doEvents();
        waitOnce();
    }
    platform.setInLevel(false);
    if (runListener) runListener->playEnds();
    currentLevel = outer;
}

void Tumbrix::startLevelMusic() {
    if (runListener) runListener->levelMusicStarts();
    const int16_t fromMiddle = random.below(2) == 1 ? kTrue : kFalse;
    playMusic(Music::kLevelRun, 0, fromMiddle);
}

// A level entered from the menus: loaded, shown by the opening iris, with
// its music, then played.
void Tumbrix::openLevel(int16_t level) {
    currentLevel = level;
    LoadLevel(level);
    fadeInLevel();
    startLevelMusic();
    playLevel(level);
}

// A level entered within a run (a restart or the next one): the music goes on.
void Tumbrix::reopenLevel(int16_t level) {
    currentLevel = level;
    LoadLevel(level);
    restartLevel();
    playLevel(level);
}

int16_t Tumbrix::startLevelRange(int16_t& level) {
    showResult = kFalse;
    openLevel(level);
    for (;;) {
        if (endReason == EndReason::kRestart) {
            reopenLevel(level);
            continue;
        }
        if (endReason != EndReason::kCompleted) break;
        storeLevelRecord(level);
        const bool toNext = resultSequence(level);
        showResult = kFalse;
        if (!toNext || level == kLevelCount) break;
        reopenLevel(++level);
    }
    currentLevel = 0;
    return level;
}

void Tumbrix::playOneLevel(int16_t level, bool musicStarts) {
    endReason = EndReason::kNone;
    if (musicStarts) {
        openLevel(level);
        return;
    }
    currentLevel = level;
    LoadLevel(level);
    fadeInLevel();
    playMusic(Music::kLevelRun, 0, kFalse);
    playLevel(level);
}

// The result panel counts up; the world goes on moving behind it, unsteered.
bool Tumbrix::resultSequence(int16_t& level) {
    resultStep = 0;
    resultFrame = 0;
    playSound(Sound::kBeep, 11025, kFalse, 0);
    showResult = kTrue;
    for (;;) {
        stepResultSequence();
        readKeyboard();
        if (keys(key::kEsc)) return false;
        if (keys(key::kSpace)) return true;
        if (keys(key::kR)) {
            --level;  // the caller's step to the next level replays this one
            return true;
        }
        bounceResultPanel();
        onePlayLoop(false);
        blt(false);
        doEvents();
        waitOnce();
    }
}

void Tumbrix::stepResultSequence() {
    const int16_t e = chicksEaten;
    ++resultFrame;
    if (resultFrame == 20) {
        playSound(Sound::kMessage, 11025, kFalse, 0);
        resultStep = 1;
    } else if (resultFrame == 40) {
        playSound(Sound::kBeep, 11025, kFalse, 0);
        resultSpeed = -5;
        resultStep = 2;
    } else if (resultFrame == 55) {
        resultStep = 3;
        if (levelRecord.time < bestTime) {  // a new best time
            playSound(Sound::kBeepHigh, 11025, kFalse, 0);
            resultSpeed = -10;
        }
    } else if (resultFrame == 70) {
        resultStep = 4;
        playSound(Sound::kMessage, 11025, kFalse, 0);
    } else if (resultFrame >= 90 && resultFrame <= 90 + e) {
        resultChicks = int16_t(resultFrame - 90);
        resultStep = 5;
        playSound(Sound::kSqueak, 11025, kTrue, 0);
    } else if (resultFrame == 105 + e) {
        resultStep = 6;
        // More chicks than ever, on a level that had been completed before.
        if (levelRecord.chicks > bestChicks && bestTime > 0) {
            playSound(Sound::kBeepHigh, 11025, kFalse, 0);
            resultSpeed = -10;
        }
    } else if (resultFrame > 165 + e) {
        resultStep = 7;
        resultFrame = int16_t(165 + e);
    }
}

void Tumbrix::bounceResultPanel() {
    resultSpeed = int16_t(resultSpeed + 1);
    resultY = int16_t(resultY + resultSpeed);
    if (resultY > 0) {
        resultY = 0;
        resultSpeed = int16_t(-round16(std::fabs(resultSpeed / 1.5)));
        if (std::abs(resultSpeed) < 2) resultSpeed = 0;
    }
}

}  // namespace tumbrix
