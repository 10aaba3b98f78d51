// The size of every picture the game loads, width x height in pixels. The
// bitmaps are made to exactly these sizes; the build checks them.
#pragma once

#include "base/level_count.h"

namespace tumbrix {

inline constexpr int kPictureCount = 131;
inline constexpr int kThumbnailCount = kLevelCount;  // LEVEL0 (locked) to LEVEL50
inline constexpr int kThumbnailWidth = 150;
inline constexpr int kThumbnailHeight = 100;

struct PictureSize {
    int width, height;
};

// Size of picture n, 1 to 131.
constexpr PictureSize pictureSize(int n) {
    struct Range {
        int from, to, width, height;
    };
    constexpr Range kRanges[] = {
        {1, 6, 80, 80},     {7, 7, 64, 64},       {8, 10, 80, 80},      {11, 16, 20, 20},
        {17, 17, 4, 4},     {18, 18, 200, 200},   {19, 21, 50, 50},     {22, 22, 28, 50},
        {23, 23, 29, 50},   {24, 24, 64, 200},    {25, 25, 80, 82},     {26, 26, 64, 64},
        {27, 27, 64, 17},   {28, 30, 20, 20},     {31, 31, 10, 10},     {32, 32, 40, 40},
        {33, 33, 5, 4},     {34, 39, 64, 64},     {40, 41, 60, 40},     {42, 43, 40, 60},
        {44, 44, 80, 60},   {45, 46, 6, 6},       {47, 47, 128, 128},   {48, 48, 69, 25},
        {49, 49, 100, 221}, {50, 57, 9, 9},       {58, 58, 60, 96},     {59, 60, 70, 70},
        {61, 62, 64, 64},   {63, 64, 20, 101},    {65, 69, 20, 20},     {70, 70, 4, 4},
        {71, 82, 20, 20},   {83, 83, 50, 50},     {84, 84, 20, 20},     {85, 86, 3, 3},
        {87, 88, 15, 15},   {89, 89, 400, 300},   {90, 91, 35, 35},     {92, 92, 50, 45},
        {93, 93, 32, 32},   {94, 95, 64, 32},     {96, 96, 64, 64},     {97, 97, 16, 16},
        {98, 100, 2, 20},   {101, 101, 400, 300}, {102, 102, 300, 100}, {103, 105, 150, 50},
        {106, 109, 15, 25}, {110, 110, 157, 112}, {111, 111, 64, 64},   {112, 112, 10, 1},
        {113, 114, 32, 32}, {115, 120, 80, 80},   {121, 121, 20, 20},   {122, 123, 400, 300},
        {124, 126, 80, 80}, {127, 129, 20, 20},   {130, 130, 50, 50},   {131, 131, 200, 200},
    };
    for (const Range& r : kRanges) {
        if (n >= r.from && n <= r.to) return {r.width, r.height};
    }
    return {0, 0};
}

inline constexpr PictureSize kGameBackgroundSize{1200, 900};  // BACK2
inline constexpr PictureSize kMenuBackgroundSize{800, 1200};  // BACK3
// EDGES: the rims drawn where the ground meets open space, keyed like a picture.
inline constexpr PictureSize kEdgeSheetSize{512, 128};

}  // namespace tumbrix
