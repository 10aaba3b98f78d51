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
    kNone,        // a decoration only
    kObject,      // an object without a character
    kCharacter,   // an object with a character record
    kPlayer,      // the player: characters(0), not counted
    kSign,        // a character whose text is the next line
};

struct CodeSetup {
    SetupKind kind = SetupKind::kNone;
    int16_t mytype = 0;
    int16_t status = 0;
    int16_t pic = 0;
    int16_t reversePic = 0;  // the picture while reverse mode is on
    int16_t decorationPic = 0;  // 0: no decoration
    int16_t decorationDy = 0;   // decoration y relative to the object's y
    int16_t decorationFront = 0;
};

// The set-up of a level-file code; nothing for an unlisted code (which
// creates nothing but still counts toward the level's vertical extent).
constexpr std::optional<CodeSetup> codeSetup(int16_t code) {
    using K = SetupKind;
    auto object = [](K kind, int16_t type, int16_t status, int16_t pic, int16_t reversePic = 0) {
        return CodeSetup{kind, type, status, pic, reversePic ? reversePic : pic, 0, 0, 0};
    };
    auto decoration = [](int16_t pic, int16_t front) {
        return CodeSetup{K::kNone, 0, 0, 0, 0, pic, 0, front};
    };
    auto withDecoration = [](CodeSetup s, int16_t pic, int16_t dy) {
        s.decorationPic = pic;
        s.decorationDy = dy;
        return s;
    };
    constexpr int16_t kBehind = 0, kInFront = 1;
    switch (code) {
    case Code::kGrassBlock:
        return withDecoration(object(K::kObject, Type::kBlock, 1, Pic::kGrassBlock), Pic::kGrassStrip, -17);
    case Code::kPlayer: return object(K::kPlayer, Type::kPlayer, 1, Pic::kPlayer, Pic::kPlayerReverse);
    case Code::kChick:
        return object(K::kCharacter, Type::kChick, ChickStatus::kAwake, Pic::kChick, Pic::kChickReverse);
    case Code::kAppleTree: return decoration(Pic::kAppleTree, kInFront);
    case Code::kEgg: return object(K::kCharacter, Type::kEgg, 1, Pic::kEgg);
    case Code::kEarthBlock: return object(K::kObject, Type::kBlock, 1, Pic::kEarthBlock);
    case Code::kSleepingChick:
        return object(K::kCharacter, Type::kChick, ChickStatus::kAsleep, Pic::kChick, Pic::kChickAsleepReverse);
    case Code::kSpring: return object(K::kCharacter, Type::kSpring, 1, Pic::kSpring);
    case Code::kAirLeft: return object(K::kCharacter, Type::kAirLeft, 1, Pic::kInvisible);
    case Code::kAirRight: return object(K::kCharacter, Type::kAirRight, 1, Pic::kInvisible);
    case Code::kFanA: return object(K::kCharacter, Type::kFanA, 1, Pic::kFanA);
    case Code::kFanB: return object(K::kCharacter, Type::kFanB, 1, Pic::kFanB);
    case Code::kArrowA: return decoration(Pic::kArrowA, kBehind);
    case Code::kArrowB: return decoration(Pic::kArrowB, kBehind);
    case Code::kArrowC: return decoration(Pic::kArrowC, kBehind);
    case Code::kArrowD: return decoration(Pic::kArrowD, kBehind);
    case Code::kExit:
        return withDecoration(object(K::kCharacter, Type::kExit, 1, Pic::kInvisible), Pic::kExitArch, -5);
    case Code::kFence: return decoration(Pic::kFence, kInFront);
    case Code::kFlower: return decoration(Pic::kFlower, kBehind);
    case Code::kBeetle: return object(K::kCharacter, Type::kBeetle, 1, Pic::kBeetle);
    case Code::kDarkEarth: return decoration(Pic::kDarkEarth, kBehind);
    case Code::kBigWand: return object(K::kCharacter, Type::kBigWand, 1, Pic::kBigWand);
    case Code::kSmallWand: return object(K::kCharacter, Type::kSmallWand, 1, Pic::kSmallWand);
    case Code::kMetalBlock: return object(K::kObject, Type::kBlock, 1, Pic::kMetalBlock);
    case Code::kGate: return object(K::kObject, Type::kBlock, 1, Pic::kGateClosed);
    case Code::kSwitch: return object(K::kCharacter, Type::kSwitch, 1, Pic::kInvisible);
    case Code::kHollow: return object(K::kCharacter, Type::kHollow, 1, Pic::kHollow);
    case Code::kCornerA: return decoration(Pic::kCornerA, kBehind);
    case Code::kCornerB: return decoration(Pic::kCornerB, kBehind);
    case Code::kSign:
        // status is the sign's number, given at load
        return withDecoration(object(K::kSign, Type::kSign, 0, Pic::kInvisible), Pic::kSignboard, 0);
    default: return std::nullopt;
    }
}

}  // namespace tumbrix
