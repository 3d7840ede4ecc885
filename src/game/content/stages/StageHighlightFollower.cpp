#include "game/content/stages/StageHighlightFollower.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/stages/StageMaterial.h"

namespace game {

void StageHighlightFollower::OnLateFrame() {
    const float power = StageMaterial()->GetFloat(engine::Material::kHighlightColorPower, 1.0f);
    for (engine::MeshRenderer* renderer : gameObject().GetComponents<engine::MeshRenderer>())
        if (renderer->material) renderer->material->SetFloat(engine::Material::kHighlightColorPower, power);
}

}  // namespace game
