#pragma once

#include "game/content/stages/StageShapes.h"

#include <glm/vec3.hpp>
#include <vector>

namespace game {

// A stage's light and air: its sun, ambient light, fog, the sky behind everything and the
// camera's clear colour. The gameplay scene has no light of its own; the stage brings it.
struct StageAtmosphere {
    // Sky colours by screen height above the fight line's floor, bottom to top.
    std::vector<GradientStop> sky;

    glm::vec3 sunTravel{0.4f, -0.8f, 0.3f};  // the direction the sunlight travels
    glm::vec3 sunColour{1.0f};
    float sunIntensity = 1.3f;
    float shadowStrength = 0.7f;

    glm::vec3 ambientSky{0.5f};
    glm::vec3 ambientGround{0.3f};
    float ambientIntensity = 0.6f;

    glm::vec3 fogColour{0.5f};
    float fogStart = 10.0f;  // distances behind the fight line
    float fogEnd = 60.0f;
    float exposure = 1.0f;

    // A sun or moon hung in the sky, glowing; none while its radius is 0.
    float discRadius = 0.0f;
    float discZ = 0.0f;
    float discScreenHeight = 4.0f;
    glm::vec4 discColour{1.0f};
    float discGlow = 1.5f;
};

// Adds the stage's sun, environment and sky, and gives the match camera (when there is one
// already) the sky's top colour as its clear colour.
void BuildAtmosphere(const StageAtmosphere& atmosphere);

// Distance from the match camera to the fight line along its view; the match camera's usual
// distance when there is no camera yet, as in headless checks of a stage.
float CameraDistanceToFightLine();

}  // namespace game
