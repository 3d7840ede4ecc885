#pragma once

#include "game/content/characters/FighterLook.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class RenderTexture;
class Transform;
}  // namespace engine

namespace game {

// The six characters' portraits: each stands before its own backdrop, far out of every
// scene's view, with a camera drawing its head and shoulders into its texture, lit by the
// studio's own fixed light, the same on every stage. Each portrait is on a layer of its own,
// so its camera draws only that figure and backdrop and no other camera draws them. The
// figures take turns, one a frame, each seated a frame before its camera draws, and a texture
// shows nothing until its picture is taken. A
// scene puts the studio away once the portraits are drawn (the menu and the match remove it);
// the textures keep their last picture. A picture depends only on the character's look, so the
// pictures are kept for the run and a later scene builds the studio only for those not yet
// drawn (none, once the menu has shown them; the rig is then null). Content read again (F5)
// makes new looks, and so new pictures. A headless run builds no studio: its
// textures stay blank. `alternateOf` adds that character once more in its
// alternate colours (a mirror match's opponent).
struct PortraitStudio {
    engine::GameObject* rig = nullptr;                               // "AvatarRig"; null when nothing is left to draw
    std::vector<std::shared_ptr<engine::RenderTexture>> textures;  // by character
    std::shared_ptr<engine::RenderTexture> alternate;              // null without `alternateOf`
};
PortraitStudio BuildPortraitStudio(std::optional<int> alternateOf = std::nullopt);
// The pictures the studio `rig` has still to take; none where nothing draws (headless runs).
int PortraitsToTake(const engine::GameObject& rig);

// A character's rig as a still model: its look and stance, no physics and no effects.
engine::GameObject& StillFighterModel(engine::Transform& parent, int character, glm::vec3 position, float yawDegrees,
                                      LookVariant variant = LookVariant::Primary);

}  // namespace game
