#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A fingerprint of the simulation at one moment: named fields, each kept as exact text
// (floats as the shortest text that reads back to the same bits) and folded into one hash.
// Two runs that agree bit for bit agree in every field; where they part, the fields name
// the first thing that differs.
class StateHash {
public:
    struct Field {
        std::string name;
        std::string value;
    };

    void Add(std::string_view name, bool value);
    void Add(std::string_view name, int value);
    void Add(std::string_view name, std::uint64_t value);
    void Add(std::string_view name, float value);
    void Add(std::string_view name, double value);
    void Add(std::string_view name, const glm::vec3& value);
    void Add(std::string_view name, const glm::quat& value);
    void Add(std::string_view name, std::string_view value);

    std::uint64_t value() const { return hash_; }
    const std::vector<Field>& fields() const { return fields_; }

private:
    void Put(std::string_view name, std::string value);

    std::vector<Field> fields_;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;  // FNV-1a offset basis
};

// The engine's own part of a frame's fingerprint: the frame and fixed-step counts, game
// time, the time scale and the shared random source.
void AddTimeAndRandom(StateHash& hash);

}  // namespace engine
