#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

enum class LightShadows { None, Hard };

// The scene's sun: light travelling along its object's forward (+z). The first active
// one is used.
class Light : public Component {
public:
    glm::vec3 colour{1.0f, 0.96f, 0.90f};  // display colour
    float intensity = 1.3f;
    LightShadows shadows = LightShadows::Hard;
    float shadowStrength = 0.85f;  // 1 leaves only ambient light in shadow
    float shadowDistance = 40.0f;  // shadows are drawn this far from the camera
};

}  // namespace engine
