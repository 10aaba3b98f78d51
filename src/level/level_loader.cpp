// LoadLevel: empties the world, then fills the tables from a level text, one
// object line at a time, by the set-up of each level-file code.
#include <stdexcept>

#include "level/code_setup.h"
#include "level/level_check.h"
#include "level/level_text.h"
#include "shell/tumbrix.h"

namespace tumbrix {

namespace {
using L = LoadLayout;

// The loader only reads texts that passed the limit check, so every field
// is a 16-bit number.
int16_t fieldNumber(const std::string& field) {
    return levelNumber(field).value_or(0);
}
}  // namespace

void Tumbrix::resetLevelState() {
    scrollx = 100;
    scrolly = 100;
    switchOn = objectCount = characterCount = effectCount = decorationCount = 0;
    signCount = lastSign = closeCount = 0;
    minY = L::kMinYStart;
    maxY = L::kMaxYStart;
    levelName.clear();
    nameY = -40;
    nameClock = 0.0f;
    chicksNeeded = chicksEaten = 0;
    counterSpeed = 0.0f;
    counterY = 0;

    objects.fill({});
    characters.fill({});
    effects.fill({});
    soundWait.fill(0);
    decorations.fill({});
    closeObjects.fill(0);
    signTexts.fill({});
}

void Tumbrix::LoadLevel(int16_t num) {
    if (runListener) runListener->levelLoading(num);
    if (const auto error = checkLevelText(levelText(num)))
        throw std::runtime_error("level " + std::to_string(num) + ", " + describe(*error));
    resetLevelState();

    validateSave();
    levelRecord = save.readRecord(num);
    bestTime = levelRecord.time;
    bestChicks = levelRecord.chicks;
    levelTime = 0;

    openLevelRes(num);
    inputLevelRes();
    chicksNeeded = fieldNumber(lineField1);
    levelName = withoutQuotes(lineField2);
    while (!resEnd) {
        inputLevelRes();
        if (resEnd) break;
        const int16_t code = fieldNumber(lineField1);
        if (code == Code::kEnd) break;
        const int16_t x = fieldNumber(lineField2);
        const int16_t y = fieldNumber(lineField3);
        setUpCode(code, x, y);
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    minY = int16_t(minY - L::kExtentAbove);
    maxY = int16_t(maxY + L::kExtentBelow);
}

void Tumbrix::setUpCode(int16_t code, int16_t x, int16_t y) {
    const std::optional<CodeSetup> s = codeSetup(code);
    if (!s) return;
    const int16_t pic = reverseMode ? s->reversePic : s->pic;
    switch (s->kind) {
        case SetupKind::kNone:
            break;
        case SetupKind::kObject:
            addObject(kTrue, pic, s->status, s->mytype, x, y);
            break;
        case SetupKind::kPlayer:
            characters[0].numObject = addObject(kTrue, pic, s->status, s->mytype, x, y);
            scrollx = int16_t(x - L::kViewDx);
            scrolly = int16_t(y - L::kViewDy);
            break;
        case SetupKind::kCharacter:
            setUpCharacter(code, addCharacter(pic, s->status, s->mytype, x, y), x, y);
            break;
        case SetupKind::kSign:
            ++signCount;
            inputLevelRes();
            signTexts[size_t(signCount)] = withoutQuotes(lineField1);
            addCharacter(pic, signCount, s->mytype, x, y);
            break;
    }
    if (s->decorationPic)
        addDecoration(s->decorationPic, x, int16_t(y + s->decorationDy), s->decorationFront);
}

// The loader's limit check keeps a level within the table, but an egg that
// hatches or the level selection's scene adds characters too: a full table
// is an error rather than an overrun.
Character& Tumbrix::addCharacter(int16_t pic, int16_t status, int16_t mytype, int16_t x,
                                 int16_t y) {
    if (characterCount >= kMaxCharacters) throw std::runtime_error("the character table is full");
    Character& c = characters[size_t(++characterCount)];
    c = Character{};
    c.numObject = addObject(kTrue, pic, status, mytype, x, y);
    return c;
}

// The per-type start values of a new character.
void Tumbrix::setUpCharacter(int16_t code, Character& c, int16_t x, int16_t y) {
    switch (code) {
        case Code::kChick:
        case Code::kSleepingChick:
            c.facing = random.below(2) == 1 ? 1 : -1;
            break;
        case Code::kBeetle:  // it wanders around its home
            c.auxx = x;
            c.auxy = y;
            break;
        case Code::kBigWand:
        case Code::kSmallWand:  // hovering about its home
            c.auxx = 1;
            c.auxy = 1;
            c.startx = x;
            c.starty = y;
            c.speedx = code == Code::kBigWand ? -3 : -2;
            c.speedy = 0;
            break;
        default:
            break;
    }
}

void Tumbrix::addDecoration(int16_t pic, int16_t x, int16_t y, int16_t front) {
    decorations[size_t(++decorationCount)] = {pic, x, y, front};
}

int16_t Tumbrix::addObject(int16_t active, int16_t pic, int16_t status, int16_t mytype,
                           int16_t xpos, int16_t ypos) {
    // The levels keep far below the table size; a run that spawns past it
    // ends the game with a message rather than overwriting memory.
    if (objectCount >= kMaxObjects) throw std::runtime_error("the object table is full");
    objects[size_t(++objectCount)] = {mytype, status, pic, xpos, ypos, active, 0, 0};
    return objectCount;
}

}  // namespace tumbrix
