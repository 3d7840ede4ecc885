#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// Stored numbers are outside input: another program, or an old bug, may have left any int
// in the profile. Arithmetic on them saturates at the ends of int instead of overflowing.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int SaturatingAdd(int a, int b) { return ClampToInt(std::int64_t{a} + b); }

}  // namespace game
