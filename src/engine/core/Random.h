#pragma once

#include <cstdint>

namespace engine {

// A seedable random source with its own generator and range rules, so a seeded run draws
// the same numbers on every machine. Real draws include both bounds; integer draws
// between a and b yield a to b - 1.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EEDu);

    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    float Value();                     // 0 to 1, both included
    float Range(float min, float max); // min to max, both included
    int Range(int min, int max);       // min to max - 1; min when max <= min

    // Where the sequence stands: two sources with the same state draw the same numbers.
    std::uint64_t state() const { return state_ ^ (increment_ << 1); }

    // The game's shared source; the command line seeds it.
    static Random& Shared();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace engine
