/*
 * Sets up a still view of one stage with the fighters lined up in it. BuildShowcase poses a camera
 * rig, places the fighters, sets the stage brightness and then asks for the chosen stage scene to
 * be loaded on top. The preferences are read once, during the build, so a changed value shows only
 * when the scene is built again. The registered builder holds the scene manager by reference, so
 * the manager must outlive it.
 */
#include "game/scenes/StageShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/camera/MatchCameraRig.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterRig.h"
#include "game/content/stages/StageMaterial.h"
#include "game/match/GameManager.h"

#include <memory>
#include <string>

namespace game {
namespace {

// The six fighters in a row across the view, the first three facing the other three as a
// match's two sides do, standing at rest: a screenshot shows how each reads on the stage.
void AddFighters() {
    for (int character = 0; character < kFighterCount; ++character) {
        const float facing = character < kFighterCount / 2 ? 1.0f : -1.0f;
        // Centres the row on z = 0 with 1.9 between neighbours: for six fighters, the first stands
        // at (0 - 2.5) * 1.9 = -4.75 and the last at 4.75.
        const float z = (static_cast<float>(character) - 0.5f * static_cast<float>(kFighterCount - 1)) * 1.9f;
        engine::GameObject* fighter = FighterRigPrefab(character).Instantiate(
            {0.0f, 0.0f, z}, glm::quat(glm::radians(glm::vec3(0.0f, facing * kFacingTurnDegrees, 0.0f))));
        fighter->transform().SetLocalScale({1.0f, 1.0f, facing});
        // With the colliders off and the body kinematic, the fighters neither push each other nor
        // fall while the stage and its ground are still loading.
        for (engine::Collider* collider : fighter->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
        if (auto* body = fighter->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    }
}

void BuildShowcase(engine::SceneManager& scenes) {
    const engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
    // Unset keys read 0, which stands for the default here.
    const auto value = [&](const char* key, float whenUnset) {
        // A stored 0 therefore gives the default too: "ShowcaseCameraY" at 0 still puts the rig at
        // 1.9.
        const float stored = prefs.GetFloat(key);
        return stored != 0.0f ? stored : whenUnset;
    };

    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    rig->transform().SetLocalPosition({0.0f, value("ShowcaseCameraY", 1.9f), value("ShowcaseCameraZ", 0.0f)});
    rig->transform().SetLocalEulerAngles({7.0f, 270.0f, 0.0f});
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", &rig->transform());
    cameraObject->SetTag("MainCamera");
    // This offset is in the rig's turned space, so the camera backs away along the rig's own axis,
    // not the world's.
    cameraObject->transform().SetLocalPosition({0.0f, 0.8f, -kMatchCameraDistance});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = value("ShowcaseSize", 4.0f);
    auto& volume = cameraObject->AddComponent<engine::PostProcessVolume>();
    volume.bloom.enabled = true;
    volume.vignette.enabled = true;
    volume.ambientOcclusion.enabled = true;

    AddFighters();

    // A dim of 0.25 leaves a brightness of 0.75. An unset key reads 0 and so gives full brightness
    // without a fallback.
    StageMaterial()->brightness = 1.0f - prefs.GetFloat("ShowcaseDim");
    int stage = prefs.GetInt("ShowcaseStage");
    // An unset 0 falls back to stage 1 silently, while a value such as 7 is logged first.
    if (stage < 1 || stage > GameManager::kStageCount) {
        if (stage != 0) engine::Log::Error("ShowcaseStage " + std::to_string(stage) + " is not a stage (1 to 5); showing stage 1");
        stage = 1;
    }
    // The preference counts from 1 but StageSceneName counts from 0, so stage 3 is asked for as
    // index 2.
    scenes.LoadSceneAdditiveAsync(GameManager::StageSceneName(stage - 1));
}

}  // namespace

void RegisterStageShowcase(engine::SceneManager& scenes) {
    scenes.Register("StageShowcase", [&scenes](engine::Scene&) { BuildShowcase(scenes); });
}

}  // namespace game
