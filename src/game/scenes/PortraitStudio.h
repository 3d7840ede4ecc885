#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class RenderTexture;
class Transform;
}  // namespace engine

namespace game {

// The six characters' portraits: each stands before its own backdrop, far out of every
// scene's view, with a camera drawing its head and shoulders into its texture, lit by the
// studio's own fixed light, the same on every stage. A scene puts the studio away once the
// portraits are drawn (the match removes it); the textures keep their last picture.
struct PortraitStudio {
    engine::GameObject* rig = nullptr;                               // "AvatarRig"
    std::vector<std::shared_ptr<engine::RenderTexture>> textures;  // by character
};
PortraitStudio BuildPortraitStudio();

// A character's rig as a still model: its look and stance, no physics and no effects.
engine::GameObject& StillFighterModel(engine::Transform& parent, int character, glm::vec3 position, float yawDegrees);

}  // namespace game
