// What the loader makes of each level-file code: an object, a character (an
// object that acts every frame), the player, or only a decoration, plus at
// most one decoration beside it. The limit check counts table entries from
// the same rows, so the two can never disagree.
#pragma once

#include <cstdint>
#include <optional>

#include "world/catalogue.h"

namespace tumbrix {

enum class SetupKind : uint8_t {
    kNone,       // a decoration only
    kObject,     // an object without a character
    kCharacter,  // an object with a character record
    kPlayer,     // the player: characters(0), not counted
    kSign,       // a character whose text is the next line
};

struct CodeSetup {
    SetupKind kind = SetupKind::kNone;
    int16_t mytype = 0;
    int16_t status = 0;
    int16_t pic = 0;
    int16_t reversePic = 0;     // the picture while reverse mode is on
    int16_t decorationPic = 0;  // 0: no decoration
    int16_t decorationDy = 0;   // decoration y relative to the object's y
    int16_t decorationFront = 0;
};

// Where the loader puts the view and the level's vertical extent.
struct LoadLayout {
    // The view puts the player's top-left corner at screen (368, 268), as
    // the player movement keeps it every frame.
    static constexpr int16_t kViewDx = 800 / 2 - 32;
    static constexpr int16_t kViewDy = 600 / 2 - 32;
    // The extent runs from 200 above the highest object line to 400 below
    // the lowest; it starts out empty, from 30000 down to 0.
    static constexpr int16_t kExtentAbove = 200;
    static constexpr int16_t kExtentBelow = 400;
    static constexpr int16_t kMinYStart = 30000;
    static constexpr int16_t kMaxYStart = 0;
};

struct CodeRow {
    int16_t code;
    CodeSetup setup;
};

// The set-up table. Reverse mode changes only the player's and the chicks'
// pictures; grass wears its strip 17 pixels up, the exit its arch 5 up.
// clang-format off
inline constexpr CodeRow kCodeTable[] = {
    // code                 kind                    mytype            status                  pic               reverse pic             decoration          dy   front
    {Code::kGrassBlock,    {SetupKind::kObject,    Type::kBlock,      1,                      Pic::kGrassBlock,  Pic::kGrassBlock,       Pic::kGrassStrip,  -17, 0}},
    {Code::kPlayer,        {SetupKind::kPlayer,    Type::kPlayer,     1,                      Pic::kPlayer,      Pic::kPlayerReverse,    0,                   0, 0}},
    {Code::kChick,         {SetupKind::kCharacter, Type::kChick,      ChickStatus::kAwake,    Pic::kChick,       Pic::kChickReverse,     0,                   0, 0}},
    {Code::kAppleTree,     {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kAppleTree,     0, 1}},
    {Code::kEgg,           {SetupKind::kCharacter, Type::kEgg,        1,                      Pic::kEgg,         Pic::kEgg,              0,                   0, 0}},
    {Code::kEarthBlock,    {SetupKind::kObject,    Type::kBlock,      1,                      Pic::kEarthBlock,  Pic::kEarthBlock,       0,                   0, 0}},
    {Code::kSleepingChick, {SetupKind::kCharacter, Type::kChick,      ChickStatus::kAsleep,   Pic::kChick,       Pic::kChickAsleepReverse, 0,                 0, 0}},
    {Code::kSpring,        {SetupKind::kCharacter, Type::kSpring,     1,                      Pic::kSpring,      Pic::kSpring,           0,                   0, 0}},
    {Code::kAirLeft,       {SetupKind::kCharacter, Type::kAirLeft,    1,                      Pic::kInvisible,   Pic::kInvisible,        0,                   0, 0}},
    {Code::kAirRight,      {SetupKind::kCharacter, Type::kAirRight,   1,                      Pic::kInvisible,   Pic::kInvisible,        0,                   0, 0}},
    {Code::kFanA,          {SetupKind::kCharacter, Type::kFanA,       1,                      Pic::kFanA,        Pic::kFanA,             0,                   0, 0}},
    {Code::kFanB,          {SetupKind::kCharacter, Type::kFanB,       1,                      Pic::kFanB,        Pic::kFanB,             0,                   0, 0}},
    {Code::kArrowA,        {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kArrowA,        0, 0}},
    {Code::kArrowB,        {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kArrowB,        0, 0}},
    {Code::kArrowC,        {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kArrowC,        0, 0}},
    {Code::kArrowD,        {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kArrowD,        0, 0}},
    {Code::kExit,          {SetupKind::kCharacter, Type::kExit,       1,                      Pic::kInvisible,   Pic::kInvisible,        Pic::kExitArch,     -5, 0}},
    {Code::kFence,         {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kFence,         0, 1}},
    {Code::kFlower,        {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kFlower,        0, 0}},
    {Code::kBeetle,        {SetupKind::kCharacter, Type::kBeetle,     1,                      Pic::kBeetle,      Pic::kBeetle,           0,                   0, 0}},
    {Code::kDarkEarth,     {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kDarkEarth,     0, 0}},
    {Code::kBigWand,       {SetupKind::kCharacter, Type::kBigWand,    1,                      Pic::kBigWand,     Pic::kBigWand,          0,                   0, 0}},
    {Code::kSmallWand,     {SetupKind::kCharacter, Type::kSmallWand,  1,                      Pic::kSmallWand,   Pic::kSmallWand,        0,                   0, 0}},
    {Code::kMetalBlock,    {SetupKind::kObject,    Type::kBlock,      1,                      Pic::kMetalBlock,  Pic::kMetalBlock,       0,                   0, 0}},
    {Code::kGate,          {SetupKind::kObject,    Type::kBlock,      1,                      Pic::kGateClosed,  Pic::kGateClosed,       0,                   0, 0}},
    {Code::kSwitch,        {SetupKind::kCharacter, Type::kSwitch,     1,                      Pic::kInvisible,   Pic::kInvisible,        0,                   0, 0}},
    {Code::kHollow,        {SetupKind::kCharacter, Type::kHollow,     1,                      Pic::kHollow,      Pic::kHollow,           0,                   0, 0}},
    {Code::kCornerA,       {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kCornerA,       0, 0}},
    {Code::kCornerB,       {SetupKind::kNone,      0,                 0,                      0,                 0,                      Pic::kCornerB,       0, 0}},
    // The sign's status is its number, given as it is loaded.
    {Code::kSign,          {SetupKind::kSign,      Type::kSign,       0,                      Pic::kInvisible,   Pic::kInvisible,        Pic::kSignboard,     0, 0}},
};
// clang-format on

// The set-up of a level-file code; nothing for an unlisted code (which
// creates nothing but still counts toward the level's vertical extent).
constexpr std::optional<CodeSetup> codeSetup(int16_t code) {
    for (const CodeRow& row : kCodeTable)
        if (row.code == code) return row.setup;
    return std::nullopt;
}

}  // namespace tumbrix
