#pragma once

#include <array>
#include <vector>

namespace engine {

// A small room: four damped feedback delays in parallel, smeared by two all-pass stages.
class Reverb {
public:
    Reverb(float roomSize, float damping, float sampleRate);
    float Process(float input);  // the wet signal only

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float memory = 0.0f;  // the damping low-pass
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };

    std::array<Comb, 4> combs_;
    std::array<AllPass, 2> allPasses_;
    float feedback_;
    float damping_;
};

}  // namespace engine
