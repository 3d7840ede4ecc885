#include "game/content/stages/StageObjects.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/stages/StageMaterial.h"

#include <memory>

namespace game {
namespace {

engine::GameObject* AddMesh(const char* name, engine::Mesh mesh, std::shared_ptr<engine::Material> material) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), std::move(material));
    return object;
}

}  // namespace

engine::GameObject* AddGround(engine::Mesh surface) {
    engine::GameObject* ground = AddMesh("Ground", std::move(surface), StageMaterial());
    ground->SetTag("Ground");
    auto& box = ground->AddComponent<engine::BoxCollider>();
    box.SetSize({kGroundDepth, kGroundThickness, kGroundLength});
    box.SetCentre({0.0f, -kGroundThickness * 0.5f, 0.0f});
    ground->GetComponent<engine::MeshRenderer>()->castShadows = false;
    return ground;
}

engine::GameObject* AddScenery(const char* name, engine::Mesh mesh, bool castShadows) {
    engine::GameObject* object = AddMesh(name, std::move(mesh), StageMaterial());
    object->GetComponent<engine::MeshRenderer>()->castShadows = castShadows;
    return object;
}

engine::GameObject* AddGlow(const char* name, engine::Mesh mesh, float intensity) {
    engine::GameObject* object = AddMesh(name, std::move(mesh), StageGlowMaterial(intensity));
    auto* renderer = object->GetComponent<engine::MeshRenderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    return object;
}

}  // namespace game
