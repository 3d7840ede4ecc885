#include "game/scenes/GameplayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdManager.h"
#include "game/camera/MatchCameraRig.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterTemplates.h"
#include "game/content/skills/SkillEffects.h"
#include "game/content/skills/SkillShots.h"
#include "game/content/sounds/SoundPlayerObjects.h"
#include "game/content/stages/StageMaterial.h"
#include "game/match/GameManager.h"
#include "game/menu/Setting.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/scenes/GameplayHud.h"
#include "game/scenes/PortraitStudio.h"

namespace game {
namespace {

using engine::GameObject;

constexpr float kWallZ = 18.0f;  // the stage ends; the camera and the fighters stay inside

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

// Every character's skill shots and charging effects, and the two impact bursts all shots
// share.
void BuildSkillContent(GameManager& match) {
    for (int character = 0; character < kFighterCount; ++character) {
        match.listSubSkill1.push_back(SubSkillShot(character));
        match.listMainSkill1.push_back(MainSkillShot(character));
        match.listMagicFlash.push_back(MagicFlash(character));
        match.listEnergyEffect.push_back(EnergyAura(character));
    }
    match.listHitSubSkillGO = {&BuildSubSkillImpact()};
    match.listHitMainSkillGO = {&BuildMainSkillImpact()};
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
    // Before the round's title is chosen from the scores.
    GameManager::StartScoresAfterAFinishedMatch();
    GameObject::Create("HandleDatabase")->AddComponent<HandleDatabase>();
    CreateSoundManager();
    CreateAdManager();
    CreateSoundGameplayManager();
    CreateSceneSetting();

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
    match.listCharaterAlternateGO = FighterTemplates(LookVariant::Alternate);
    BuildSkillContent(match);
    // A mirror match can only be against the person's own character, so only that one has an
    // alternate portrait.
    PortraitStudio studio = BuildPortraitStudio(engine::PreferenceStore::Current().GetInt(keys::CurrentCharacter));
    match.listAvatarGO = studio.rig;
    match.listRenderTextureAvatar = std::move(studio.textures);
    match.renderTextureAvatarAlternate = std::move(studio.alternate);
    BuildCanvas(match);

    matchObject->SetActive(true);
}

}  // namespace

void RegisterGameplayScene(engine::SceneManager& scenes) { scenes.Register("Gameplay", BuildGameplay); }

}  // namespace game
