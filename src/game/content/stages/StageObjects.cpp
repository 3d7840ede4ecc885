#include "game/content/stages/StageObjects.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/stages/StageMaterial.h"

#include <memory>

namespace game {
namespace {

// The match camera sees about 12 m of the fight line (15 m on the widest screens), whatever
// the depth: stretches of this length keep it drawing three or four of each mesh's.
constexpr float kStretchLength = 6.0f;

engine::GameObject* AddMesh(const char* name, const engine::Mesh& mesh, const std::shared_ptr<engine::Material>& material,
                            bool castShadows, bool receiveShadows) {
    engine::GameObject* object = engine::GameObject::Create(name);
    for (engine::Mesh& stretch : mesh.SplitAlongZ(kStretchLength)) {
        auto& renderer =
            object->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(stretch)), material);
        renderer.castShadows = castShadows;
        renderer.receiveShadows = receiveShadows;
    }
    return object;
}

}  // namespace

engine::GameObject* AddGround(engine::Mesh surface) {
    engine::GameObject* ground = AddMesh("Ground", surface, StageMaterial(), false, true);
    ground->SetTag("Ground");
    auto& box = ground->AddComponent<engine::BoxCollider>();
    box.SetSize({kGroundDepth, kGroundThickness, kGroundLength});
    box.SetCentre({0.0f, -kGroundThickness * 0.5f, 0.0f});
    return ground;
}

engine::GameObject* AddScenery(const char* name, engine::Mesh mesh, bool castShadows) {
    return AddMesh(name, mesh, StageMaterial(), castShadows, true);
}

engine::GameObject* AddGlow(const char* name, engine::Mesh mesh, float intensity) {
    return AddMesh(name, mesh, StageGlowMaterial(intensity), false, false);
}

}  // namespace game
