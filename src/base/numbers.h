// Whole numbers as the game stores them: a real stored into a whole number is
// rounded to the nearest, a half going to the even neighbour; Int(x) is the
// largest whole number not above x.
#pragma once

#include <cmath>
#include <cstdint>

namespace tumbrix {

// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double roundEven(double x) {
    return std::nearbyint(x);
}  // default FE_TONEAREST
inline int16_t round16(double x) {
    return int16_t(int32_t(roundEven(x)));
}
inline int32_t round32(double x) {
    return int32_t(roundEven(x));
}
// Int(x): floor.
inline int32_t intOf(double x) {
    return int32_t(std::floor(x));
}

}  // namespace tumbrix
