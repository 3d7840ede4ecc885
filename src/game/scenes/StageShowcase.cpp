#include "game/scenes/StageShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "game/camera/MatchCameraRig.h"
#include "game/content/stages/StageMaterial.h"
#include "game/match/GameManager.h"

#include <memory>
#include <string>

namespace game {
namespace {

void AddStandIn(const char* name, float z, const glm::vec3& colour) {
    auto material = std::make_shared<engine::Material>();
    material->baseColour = glm::vec4(colour, 1.0f);
    material->smoothness = 0.5f;
    material->rimStrength = 0.5f;
    engine::GameObject* body = engine::GameObject::Create(name);
    body->transform().SetLocalPosition({0.0f, 0.9f, z});
    body->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::Mesh::Capsule(0.35f, 1.8f)),
                                             material);
}

void BuildShowcase(engine::SceneManager& scenes) {
    const engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
    // Unset keys read 0, which stands for the default here.
    const auto value = [&](const char* key, float whenUnset) {
        const float stored = prefs.GetFloat(key);
        return stored != 0.0f ? stored : whenUnset;
    };

    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    rig->transform().SetLocalPosition({0.0f, value("ShowcaseCameraY", 1.9f), value("ShowcaseCameraZ", 0.0f)});
    rig->transform().SetLocalEulerAngles({7.0f, 270.0f, 0.0f});
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", &rig->transform());
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.8f, -kMatchCameraDistance});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = value("ShowcaseSize", 4.0f);
    auto& volume = cameraObject->AddComponent<engine::PostProcessVolume>();
    volume.bloom.enabled = true;
    volume.vignette.enabled = true;
    volume.ambientOcclusion.enabled = true;

    AddStandIn("StandInLeft", -2.2f, {0.85f, 0.2f, 0.15f});
    AddStandIn("StandInRight", 2.2f, {0.15f, 0.35f, 0.9f});

    StageMaterial()->brightness = 1.0f - prefs.GetFloat("ShowcaseDim");
    int stage = prefs.GetInt("ShowcaseStage");
    if (stage < 1 || stage > GameManager::kStageCount) {
        if (stage != 0) engine::Log::Error("ShowcaseStage " + std::to_string(stage) + " is not a stage (1 to 5); showing stage 1");
        stage = 1;
    }
    scenes.LoadSceneAdditiveAsync(GameManager::StageSceneName(stage - 1));
}

}  // namespace

void RegisterStageShowcase(engine::SceneManager& scenes) {
    scenes.Register("StageShowcase", [&scenes](engine::Scene&) { BuildShowcase(scenes); });
}

}  // namespace game
