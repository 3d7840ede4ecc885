#pragma once

#include <cmath>
#include <glm/vec3.hpp>

namespace engine {

// Physics setters turn away values that would poison the simulation.
inline bool IsFinite(const glm::vec3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

}  // namespace engine
