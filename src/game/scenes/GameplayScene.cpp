#include "game/scenes/GameplayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "game/camera/MatchCameraRig.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterRig.h"
#include "game/content/characters/FighterTemplates.h"
#include "game/content/sounds/SoundPlayerObjects.h"
#include "game/content/stages/StageMaterial.h"
#include "game/match/GameManager.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/scenes/GameplayHud.h"

namespace game {
namespace {

using engine::GameObject;

constexpr float kWallZ = 18.0f;  // the stage ends; the camera and the fighters stay inside
constexpr int kPortraitSize = 256;  // pixels of each portrait texture
// The portrait studio stands high above the far end of the stage, out of the match
// camera's view and its shadows.
constexpr glm::vec3 kStudioPosition{0.0f, 100.0f, 300.0f};

void BuildPostProcessing() {
    auto& volume = GameObject::Create("PostProcessing")->AddComponent<engine::PostProcessVolume>();
    volume.vignette.enabled = true;
    volume.vignette.intensity = 0.32f;
    volume.bloom.enabled = true;
    volume.bloom.intensity = 0.7f;
    volume.bloom.threshold = 1.1f;
    volume.depthOfField.focusDistance = kMatchCameraDistance;
}

// The fighters' stage bounds: trigger walls tagged "Wall" at both ends of the fight line.
void BuildWalls(GameManager& match) {
    for (const auto& [name, z] : {std::pair{"wallLeft", -kWallZ}, std::pair{"wallRight", kWallZ}}) {
        GameObject* wall = GameObject::Create(name);
        wall->SetTag("Wall");
        wall->transform().SetLocalPosition({0.0f, 4.0f, z});
        auto& box = wall->AddComponent<engine::BoxCollider>();
        box.SetSize({8.0f, 12.0f, 1.2f});
        box.SetTrigger(true);
        (z < 0.0f ? match.wallLeft : match.wallRight) = &wall->transform();
    }
}

// The person's spawn: on the left of the stage, facing the opponent along +z.
void BuildSpawn(GameManager& match) {
    GameObject* spawn = GameObject::Create("positionPlayer");
    spawn->transform().SetLocalPosition({0.0f, 0.0f, -3.5f});
    match.positionPlayer = &spawn->transform();
}

// A character's rig as a still model: the same look and stance, no physics.
void PortraitModel(engine::Transform& parent, int character, glm::vec3 position) {
    GameObject& model = *GameObject::Create("Character" + std::to_string(character + 1), &parent);
    model.transform().SetLocalPosition(position);
    model.transform().SetLocalEulerAngles({0.0f, -28.0f, 0.0f});
    BuildFighterRig(model, character);
    for (engine::Collider* collider : model.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
    if (auto* body = model.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    for (engine::ParticleSystem* effect : model.GetComponentsInChildren<engine::ParticleSystem>(true))
        effect->gameObject().SetActive(false);
}

void PortraitBackdrop(engine::Transform& parent, glm::vec3 position, glm::vec3 accent) {
    auto material = std::make_shared<engine::Material>();
    material->lit = false;
    material->fog = false;
    material->baseColour = glm::vec4(accent * 0.55f, 1.0f);
    material->pattern = engine::TexturePattern::Gradient;
    material->patternColour = {0.03f, 0.03f, 0.07f, 1.0f};
    GameObject& backdrop = *GameObject::Create("Backdrop", &parent);
    backdrop.transform().SetLocalPosition(position);
    backdrop.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& renderer = backdrop.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::Mesh::Plane({3.0f, 3.0f})), std::move(material));
    renderer.castShadows = false;
    renderer.receiveShadows = false;
}

// Each character stands in front of its own backdrop with a camera drawing its head and
// shoulders into its portrait texture; the match hides the studio once they are drawn.
void BuildPortraitStudio(GameManager& match) {
    GameObject& studio = *GameObject::Create("AvatarRig");
    studio.transform().SetLocalPosition(kStudioPosition);
    for (int character = 0; character < kFighterCount; ++character) {
        const glm::vec3 spot{6.0f * static_cast<float>(character), 0.0f, 0.0f};
        const FighterLook& look = FighterLookOf(character);
        PortraitModel(studio.transform(), character, spot);
        PortraitBackdrop(studio.transform(), spot + glm::vec3(0.0f, look.height * 0.8f, -1.2f), look.glow);

        auto texture = std::make_shared<engine::RenderTexture>(kPortraitSize, kPortraitSize);
        GameObject& cameraObject = *GameObject::Create("PortraitCamera", &studio.transform());
        cameraObject.transform().SetLocalPosition(spot + glm::vec3(0.0f, look.height * 0.84f, 2.1f));
        cameraObject.transform().SetLocalEulerAngles({4.0f, 180.0f, 0.0f});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.fieldOfView = 22.0f;
        camera.depth = -1.0f;
        camera.clearColour = {0.03f, 0.03f, 0.07f, 1.0f};
        camera.target = texture;
        match.listRenderTextureAvatar.push_back(std::move(texture));
    }
    match.listAvatarGO = &studio;
}

void BuildCanvas(GameManager& match) {
    // Rounds are counted from the wins booked so far; the third can only be the last. A side
    // has at most two wins, whatever another program left in the store.
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const auto wins = [&store](std::string_view key) { return std::clamp(store.GetInt(key), 0, 2); };
    const int round = wins(keys::Score1) + wins(keys::Score2) + 1;
    const std::string roundTitle = round >= 3 ? "FINAL ROUND" : "ROUND " + std::to_string(round);
    GameObject& canvas = *GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>().matchWidthOrHeight = 1.0f;
    gameplay_hud::BuildLetterbox(canvas, match);
    gameplay_hud::BuildHud(canvas, match, roundTitle);
    gameplay_hud::BuildOverlays(canvas, match, roundTitle);
}

void BuildGameplay(engine::Scene&) {
    GameObject::Create("HandleDatabase")->AddComponent<HandleDatabase>();
    CreateSoundManager();
    CreateSoundGameplayManager();

    // The match controller is filled in while the scene is built and starts the round once
    // everything it refers to exists.
    GameObject* matchObject = GameObject::Create("GameManager");
    matchObject->SetActive(false);
    GameManager& match = matchObject->AddComponent<GameManager>();
    match.mainMaterial = StageMaterial();

    BuildPostProcessing();
    BuildWalls(match);
    BuildSpawn(match);
    match.cameraFollow = &BuildMatchCameraRig();
    match.listCharaterGO = FighterTemplates();
    BuildPortraitStudio(match);
    BuildCanvas(match);

    matchObject->SetActive(true);
}

}  // namespace

void RegisterGameplayScene(engine::SceneManager& scenes) { scenes.Register("Gameplay", BuildGameplay); }

}  // namespace game
