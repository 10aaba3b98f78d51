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
#include "base/random.h"
#include "input/dinput.h"
#include "level/world_tables.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "render/picture_sizes.h"
#include "render/terrain_rims.h"
#include "save/save_file.h"
#include "world/proximity_index.h"

namespace tumbrix {

struct SelectionState;
struct TitleState;

// Why a level run ended.
enum class EndReason : int16_t {
    kNone = 0,     // still running, or cut short by a frame limit
    kRestart = 1,  // R, the sheep caught, or fallen out of the level
    kCompleted = 2,
    kBackToMenu = 3,  // Esc
};

// One loaded picture.
struct Sprite {
    Surface surface;
    Rect srcRect;
};

// One copy of a picture onto the view in a level frame. The key says which
// thing drew it; keys rise in drawing order.
struct ViewDraw {
    enum Kind : uint32_t {
        kBackDecoration,
        kBackdropRim,
        kGroundRim,
        kObject,
        kEffect,
        kFrontDecoration
    };
    static uint32_t keyOf(Kind k, int16_t index, uint32_t part = 0) {
        return uint32_t(k) << 24 | uint32_t(uint16_t(index)) << 2 | part;
    }
    uint32_t key = 0;
    const Surface* from = nullptr;
    uint64_t fromChanges = 0;  // the picture's change mark: a picture loaded again differs
    Rect src;
    int tx = 0, ty = 0;
};

// A frame as listed: the background's window and the copies of a level
// frame (none on a menu), and the drawings noted over them (the head-up
// display; all of a menu).
struct ViewFrame {
    int bgX = -1, bgY = -1;
    std::vector<ViewDraw> draws;
    std::vector<Surface::Drawing> noted;
    bool kept = false;          // the temp surface held this frame when it was done
    uint64_t changesAfter = 0;  // and its change mark then
};

// Told how a level run goes, for the recorder of replays.
class RunListener {
  public:
    virtual ~RunListener() = default;
    // Before the level is loaded: the generator's state now decides the run.
    virtual void levelLoading(int16_t num) = 0;
    // The level music starts (and draws from the generator) for this run.
    virtual void levelMusicStarts() = 0;
    // Before the first frame of play, and after the last.
    virtual void playStarts() = 0;
    virtual void playEnds() = 0;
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
    RunListener* runListener = nullptr;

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

    int16_t currentLevel = 0;  // the level being run, 0 outside a run of levels
    int32_t levelStartTime = 0;
    int16_t playing = kFalse;
    EndReason endReason = EndReason::kNone;
    int16_t frameCount = 0;
    int32_t fpsTime = 0;
    int16_t fps = 0;
    int16_t showResult = kFalse;
    int16_t resultFrame = 0, resultStep = 0, resultChicks = 0;
    int16_t resultSpeed = 0, resultY = 0;

    // Plays level `level` and the ones after it until the player leaves;
    // returns the level the level selection is to show next.
    int16_t startLevelRange(int16_t& level);
    // Level `level` once, as a run of levels starts it (load, opening iris,
    // music, play) but without restarts or result; for headless runs and
    // replays. Without `musicStarts` the level music starts from its
    // beginning without drawing from the generator, as for a replay of a run
    // that began while the music was already playing.
    void playOneLevel(int16_t level, bool musicStarts = true);
    void openLevel(int16_t level);
    void reopenLevel(int16_t level);
    // Frames of one level until `playing` is cleared; endReason says why.
    void playLevel(int16_t num);
    // One world step; without handleInput the sheep is not steered.
    void onePlayLoop(bool handleInput);
    void fadeInLevel();
    void restartLevel();
    // The level music, from the start or (half the time) from the middle.
    void startLevelMusic();
    // The result panel's count-up after a completed level; false when the
    // player left it with Esc (back to the level selection).
    bool resultSequence(int16_t& level);
    void stepResultSequence();
    void bounceResultPanel();
    void bounceChickCounter();
    void slideLevelName();
    void countFrames();
    // One frame of an iris: the centre of tempSurface at p per cent, on black.
    void drawIrisFrame(int16_t p);
    void irisOpen();

    // ---- Logo ------------------------------------------------------------
    // Nineteen hopping figures land as the letters of one line of text, then
    // spring away; Space or Enter cuts it short.
    void Logo();

    // ---- Title screen and level selection --------------------------------
    // 1 PLAY (to the level selection), 0 EXIT.
    int16_t TitleScreen();
    bool press_up_title() const;
    bool press_down_title() const;
    bool press_left_title() const;
    bool press_right_title() const;
    // CREDITS: the credits level, played like any level.
    void playCredits();
    void bltTitleScreen();

    std::unique_ptr<TitleState> title;  // the title screen's own state

    // The chosen level, or 0 when the player left with Escape; k carries the
    // highlighted level in and out.
    int16_t levelSelection(int16_t& k, bool scroll);
    void bltLevelSelection(int16_t lvl);
    void drawLevelName(int16_t numObject, int16_t pointAt);

    std::unique_ptr<SelectionState> selection;  // the level selection's own state

    // ---- Saved progress ----------------------------------------------------
    // levels.dat: only `save` touches it; the game asks it for records and
    // options. Every change replaces the whole file in one step, so a crash
    // or a full disk never costs the progress already saved.
    SaveFile save;
    LevelRecord levelRecord;  // the record last read or written

    void validateSave() { save.validateSave(); }
    // Start-up: the movement keys, the completion flag, reverse mode (only
    // once the game is won) and the two volumes (above 10 reads as 10).
    void readOptions();
    // The settings page's options, bytes 6, 8, 9 and 10, in one write.
    void saveOptions();
    // The first level (1..50) whose record lacks the completion marker; 50
    // when all are completed. Checks the file first.
    int16_t firstUnfinishedLevel();
    // The chicks of every completed level added up (the title screen's figure).
    int32_t chicksEatenSoFar();
    // After a completed level: the record keeps the best time and the most
    // chicks, and is written with its checksum.
    void storeLevelRecord(int16_t level);
    // The win screen was dismissed: the game counts as won from now on.
    void markGameWon();

    // ---- Level texts and the world tables ---------------------------------
    // The level text being read, and the fields of its last line.
    std::vector<uint8_t> resBytes;
    int16_t resPos = 0;
    int16_t resEnd = kFalse;
    std::string lineField1, lineField2, lineField3;

    // Makes the text of level `num` current: the built-in LEVELnum, or
    // setup.levelText when that is set.
    void openLevelRes(int16_t num);
    // The whole text of level `num`, from the same place openLevelRes reads.
    std::span<const uint8_t> levelText(int16_t num) const;
    // The next line without its line end; at the end of the text, or for an
    // unterminated last line, "" with resEnd set.
    std::string getOneLine();
    // Splits the next line into lineField1..3 (a line starting with a double
    // quote stays whole in lineField1; missing fields keep their values).
    void inputLevelRes();

    // The world tables. Objects are appended and made inactive, never
    // removed, so a number stays valid for the whole run.
    std::array<LevelObject, kMaxObjects + 1> objects{};  // 1..objectCount
    int16_t objectCount = 0;
    std::array<Character, kMaxCharacters + 1> characters{};  // 0 the player, 1..characterCount
    int16_t characterCount = 0;
    std::array<Decoration, kMaxDecorations + 1> decorations{};  // 1..decorationCount
    int16_t decorationCount = 0;
    std::array<std::string, kMaxSigns + 1> signTexts;  // 1..signCount
    int16_t signCount = 0;
    std::array<Effect, kMaxEffects + 1> effects{};  // 1..effectCount, packed
    int16_t effectCount = 0;
    std::array<int16_t, kMaxCloseObjects + 1> closeObjects{};  // 1..closeCount
    int16_t closeCount = 0;

    // The level state the loader sets.
    std::string levelName;
    int16_t chicksNeeded = 0;
    int16_t chicksEaten = 0;
    int16_t minY = 0, maxY = 0;            // vertical extent: the camera and the fall-out line
    int16_t scrollx = 100, scrolly = 100;  // world position of the screen's top-left
    int16_t switchOn = 0;
    int16_t lastSign = 0;
    int16_t nameY = -40;
    float nameClock = 0.0f;
    float counterSpeed = 0.0f;
    int16_t counterY = 0;
    int32_t levelTime = 0;
    int32_t bestTime = 0;
    int16_t bestChicks = 0;

    // Replaces the whole world with level `num` (1..50, 99 the credits).
    // A text that breaks the table limits is refused (std::runtime_error
    // naming the line) before anything is built.
    void LoadLevel(int16_t num);
    // Appends an object (hitSide and doJump 0) and returns its number.
    int16_t addObject(int16_t active, int16_t pic, int16_t status, int16_t mytype, int16_t xpos,
                      int16_t ypos);
    void resetLevelState();
    void setUpCode(int16_t code, int16_t x, int16_t y);
    Character& addCharacter(int16_t pic, int16_t status, int16_t mytype, int16_t x, int16_t y);
    void setUpCharacter(int16_t code, Character& c, int16_t x, int16_t y);
    void addDecoration(int16_t pic, int16_t x, int16_t y, int16_t front);

    // ---- Characters, the player and their world ---------------------------
    using CloseList = std::array<int16_t, kMaxCloseObjects + 1>;
    int16_t moverIndex = 0;               // the character being moved; 0 the player
    int16_t touched = 0;                  // side result of the collision actions
    int16_t deathTimer = 0;               // frames until a dead player's run restarts
    bool upHeld = false, f1Held = false;  // latches: act once per press

    // Visual effects (effects.cpp).
    void addEffect(int16_t effectx, int16_t effecty, int16_t effectType);
    void moveEffects();
    Effect& newEffect(int16_t kind, int16_t pic, int32_t x, int32_t y);
    void addFeathers(int16_t x, int16_t y, int16_t pic);
    void moveEffect(Effect& e);
    void packEffects();

    // Proximity and the positional volume (proximity.cpp).
    void getCloseObjects(int16_t tmpObj, CloseList& objArray, int16_t& size);
    void scanCloseObjects(int16_t tmpObj, CloseList& objArray, int16_t& size);
    void findCloseObjects(int16_t tmpObj, CloseList& objArray, int16_t& size);
    // Files the objects for the character pass; the pass ends with forget.
    void fileObjects();
    // After a character's turn its object is filed where the turn left it.
    void refileMover(const Character& c);
    void forgetFiledObjects() { proximity.ready = false; }
    ProximityIndex proximity;
    bool useProximityIndex = true;  // tests compare the two ways
    int16_t getVolumeFromMe(int16_t tmpObj);
    int32_t picWidth(const LevelObject& o) const { return pictures[size_t(o.pic)].srcRect.width(); }
    int32_t picHeight(const LevelObject& o) const {
        return pictures[size_t(o.pic)].srcRect.height();
    }
    double centreX(const LevelObject& o) const { return o.xpos + picWidth(o) / 2.0; }
    double centreY(const LevelObject& o) const { return o.ypos + picHeight(o) / 2.0; }
    LevelObject& playerObject() { return objects[size_t(characters[0].numObject)]; }
    LevelObject& objectOf(const Character& c) { return objects[size_t(c.numObject)]; }

    // The contact test and its actions (collision.cpp).
    bool checkCollision(int16_t tmpObj, const CloseList& Objects, int16_t size, int16_t direction,
                        int16_t action);
    bool performAction(int16_t action, int16_t tmpObj, int16_t tmp, int16_t direction);
    bool boxesMeet(const LevelObject& m, const LevelObject& t, int16_t direction) const;
    void playerMeetsChick(LevelObject& m, LevelObject& t);
    bool doAction(int16_t action, LevelObject& m, LevelObject& t, int16_t tmp);

    // The character update pass and the body steps chicks, eggs, springs
    // and the sheep share (character_pass.cpp).
    void moveCharacters();
    bool test(const Character& c, int16_t direction, int16_t action);
    int32_t chirpPitch();
    int32_t reverseChirpPitch();
    void bumpJump(Character& c, int16_t sound);
    bool verticalStep(Character& c, int16_t landing, bool wakes);
    void airStreamStep(Character& c, int16_t push);
    void frictionStep(Character& c, bool wakes);
    void wake(const Character& c, bool wakes);
    // Touching the switch turns it on: the gate panels open and the toggle
    // cycle starts.
    void switchStep(const Character& c);

    // Chicks (chicks.cpp).
    void moveChick(Character& c);
    void keepDistance(Character& c, bool& startled);
    void flee(Character& c);
    void animateChick(Character& c);
    void playHopSound(const Character& c);

    // Eggs and springs (eggs_springs.cpp).
    void moveEgg(Character& c);
    void moveSpring(Character& c);
    void push(Character& c);
    void hatch(Character& c);
    void wobble(LevelObject& o);
    void moveBody(Character& c);

    // Magic wands (wands.cpp).
    void moveWand(Character& c);

    // Ambient characters (ambient.cpp).
    void moveAmbient(Character& c);
    void blowAir(const LevelObject& o);
    void turnFan(LevelObject& o);
    void sparkleExit(const LevelObject& o);
    void moveBeetle(Character& c);
    void driftSprite(Character& c);
    void flySaucer(Character& c);

    // The sheep (player_input.cpp, player_movement.cpp).
    void handlePlayerInput();
    bool press_up();
    bool press_down();
    bool press_left();
    bool press_right();
    void readJumpKey();
    void changeSize(int16_t order);
    void readF1();
    void movePlayer();
    void animatePlayer();
    void playerSigns();
    void followPlayer();

    // The switch's cycle (toggle.cpp).
    void doToggle();

    // ---- Surfaces and pictures ---------------------------------------------
    std::array<Sprite, kPictureCount + 1> pictures;         // 1..131
    std::array<Sprite, kThumbnailCount + 1> levelPictures;  // 0..50
    Surface gameBackground;
    // The view's rectangles that opaque pictures will cover this frame.
    std::vector<Rect> coveredView;
    // The last frame, the one being listed, and where they differ.
    ViewFrame lastView, nextView;
    std::vector<Rect> changedView;
    bool paintedInParts = false;  // the last frame painted only changedView
    uint64_t partsSince = 0;      // of the frame it was painted over: its change mark
    uint32_t drawKey = 0;         // the key of the copies being listed
    bool listingView = false;     // a level frame is being listed
    Surface menuBackground;
    // The rims of the ground (terrain_rims.cpp), each cut from the edge sheet
    // into a picture of its own, and where the level's ground puts them.
    std::array<Surface, kGrounds * 4 * kRimVariants> rimPictures;
    RimLayout rimLayout;
    Surface& tempSurface;  // the platform's compose surface: only viewRect holds pixels
    bool surfacesLost = false;
    static constexpr Rect viewRect{400, 300, 1200, 900};

    void InitSurfaces();
    void loadPictures(std::array<Sprite, kPictureCount + 1>& target, int count);
    void loadLevelPictures(std::array<Sprite, kThumbnailCount + 1>& target, int count);
    static PictureSize pictureDesc(std::string_view resName);
    bool ExModeActive();
    void RestoreThingy();
    // Text at size n (points Int(dpiFactor x n)) for the surface's next text.
    void setTextSize(Surface& target, int n);
    // DrawText: the surface's fore colour and text size, top-left at (x, y).
    void drawText(Surface& target, int x, int y, std::string_view text);
    // Presents a composed frame: viewRect of tempSurface to the back buffer, flip.
    void presentTemp();
    // One renderer frame around `paint`; a frame that fails is dropped,
    // counted and raises recalc.
    void renderFrame(const std::function<void()>& paint, bool present);
    int32_t droppedFrames = 0;
    std::string firstDropCause;  // what went wrong in the first dropped frame

    // ---- Game view and head-up display ------------------------------------
    // Composes a frame of the running level on tempSurface and, unless
    // onlyTemp, shows it. A frame that fails is dropped and raises recalc.
    void blt(bool onlyTemp);
    // Draw one entry of decorations, objects or effects, unless it lies
    // wholly outside the view.
    void drawBackground(int16_t numObject);
    void drawSomething(int16_t numObject);
    void drawEffect(int16_t numObject);
    // Picture n (1..131); any other number is an error.
    const Sprite& sprite(int n) const;
    void drawPicture(int16_t p, int16_t x, int16_t y);
    bool pictureShown(const Sprite& s, int16_t x, int16_t y, int& tx, int& ty) const;
    void listGameView();
    void drawOnView(const Surface& from, const Rect& src, int tx, int ty);
    void backgroundWindow(int& bgX, int& bgY) const;
    void layBackground(int bgX, int bgY, const std::vector<Rect>& covered);
    void noteDrawings(const std::function<void()>& draw, std::vector<Surface::Drawing>& into);
    bool findChangedView();
    void paintView();
    void drawInParts(const std::function<void()>& draw);
    void keepView();
    // A frame all of whose drawing `paint` does in calls that can be noted
    // (a menu): painted again only where it differs from the last.
    void composeNoted(const std::function<void()>& paint);
    void cutRims(const Surface& sheet);
    void drawTerrainRims();
    void layOutRims();
    void composeGameView();
    void drawHud();
    int16_t chickPercent = 0;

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
