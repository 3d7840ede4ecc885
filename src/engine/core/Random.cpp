#include "engine/core/Random.h"

namespace engine {

// PCG32 (O'Neill): small, fast and the same sequence on every platform.
Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    constexpr float kSteps = static_cast<float>((1u << 24) - 1u);
    return static_cast<float>(NextU32() >> 8) / kSteps;
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding may step a hair past a bound; the bounds are promised.
    if (min <= max) return value < min ? min : (value > max ? max : value);
    return value > min ? min : (value < max ? max : value);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    std::uint32_t draw = NextU32();
    while (draw >= limit) draw = NextU32();
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
