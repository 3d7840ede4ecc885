/*
 * Supplies the one lit material that stage surfaces share, and separate unlit ones for glowing
 * pieces.
 */
#include "game/content/stages/StageMaterial.h"

namespace game {

std::shared_ptr<engine::Material> StageMaterial() {
    // The lambda runs on the first call only. Later calls return the same pointer, so a change
    // made through one is seen by all holders.
    static const std::shared_ptr<engine::Material> material = [] {
        auto made = std::make_shared<engine::Material>();
        made->baseColour = glm::vec4(1.0f);
        made->smoothness = 0.25f;
        made->specular = 0.12f;
        // A faint mottle in world space keeps flat painted faces from reading as plastic.
        made->pattern = engine::TexturePattern::Noise;
        made->patternSpace = engine::PatternSpace::World;
        made->patternColour = {0.84f, 0.84f, 0.84f, 1.0f};
        made->patternScale = 1.3f;
        return made;
    }();
    return material;
}

std::shared_ptr<engine::Material> StageGlowMaterial(float intensity) {
    auto material = std::make_shared<engine::Material>();
    // Intensity scales the colour alone; alpha stays 1.
    material->baseColour = glm::vec4(glm::vec3(intensity), 1.0f);
    material->lit = false;
    return material;
}

}  // namespace game
