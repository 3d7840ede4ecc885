#pragma once

#include "engine/render/SceneView.h"
#include "engine/render/Shader.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class ParticleSystem;

// Draws the particles of every system as soft camera-facing sprites (or streaks along
// their flight), glowing additively or blended over the scene, without hiding the scene.
class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Draw(const std::vector<ParticleSystem*>& systems, const CameraView& camera, const glm::vec3& cameraRight,
              const glm::vec3& cameraUp);

private:
    struct Instance {
        glm::vec3 centre;
        glm::vec4 colour;  // linear
        glm::vec2 sizeAndRotation;
        glm::vec3 stretch;  // world length and direction of a streak; zero for sprites
    };
    void Upload(const std::vector<Instance>& instances);

    ShaderOnFirstUse shader_;  // built when particles are first drawn
    unsigned vertexArray_ = 0;
    unsigned cornerBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    std::vector<Instance> glowing_;
    std::vector<std::pair<float, Instance>> blended_;
    std::vector<Instance> upload_;
};

}  // namespace engine
