/*
 * Copies the stage brightness into the materials of its object's renderers, skipping renderers
 * without one; the material itself is changed, so others sharing it follow.
 */
#include "game/content/stages/StageHighlightFollower.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/stages/StageMaterial.h"

namespace game {

void StageHighlightFollower::OnLateFrame() {
    const float brightness = StageMaterial()->brightness;
    for (engine::MeshRenderer* renderer : gameObject().GetComponents<engine::MeshRenderer>())
        if (renderer->material) renderer->material->brightness = brightness;
}

}  // namespace game
