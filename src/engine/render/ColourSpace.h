#pragma once

#include <cmath>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Colours in scenes are display (sRGB) values, as a painter picks them; lighting adds and
// multiplies linear light, so the renderer converts on the way in.
inline float LinearFromSrgb(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

inline glm::vec3 LinearFromSrgb(const glm::vec3& colour) {
    return {LinearFromSrgb(colour.r), LinearFromSrgb(colour.g), LinearFromSrgb(colour.b)};
}

// Alpha is coverage, not light: it stays as it is.
inline glm::vec4 LinearFromSrgb(const glm::vec4& colour) {
    return {LinearFromSrgb(glm::vec3(colour)), colour.a};
}

}  // namespace engine
