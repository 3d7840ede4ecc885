#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// Scene-wide light and air: the ambient light from the sky above and the ground below,
// linear distance fog, and the exposure of the final picture. The first active one is
// used; without one the defaults below apply.
class Environment : public Component {
public:
    glm::vec3 ambientSky{0.55f, 0.62f, 0.75f};     // display colours
    glm::vec3 ambientGround{0.30f, 0.26f, 0.24f};
    float ambientIntensity = 0.6f;

    bool fog = false;
    glm::vec3 fogColour{0.55f, 0.62f, 0.72f};
    float fogStart = 15.0f;  // distance from the camera where fog begins
    float fogEnd = 80.0f;    // and where it hides everything

    float exposure = 1.0f;
};

}  // namespace engine
