#include "game/match/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTrigger.h"
#include "game/ads/AdManager.h"
#include "game/camera/CameraFollow.h"
#include "game/fighter/Player.h"
#include "game/exhibition/Exhibition.h"
#include "game/fighter/ProjectileMover.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/scenes/PortraitStudio.h"

#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using FighterOperation = void (Player::*)();

// A template index read from a mode key; one outside the roster is a broken key, so the
// first character stands in and the log says which key held what.
int CharacterIndex(int value, std::string_view source, std::size_t rosterSize) {
    if (value >= 0 && static_cast<std::size_t>(value) < rosterSize) return value;
    engine::Log::Error(std::string(source) + " names character " + std::to_string(value) + ", which does not exist; " +
                       "character 1 fights instead");
    return 0;
}

void OnTap(engine::GameObject* control, Player* fighter, FighterOperation operation) {
    engine::Button* button = control ? control->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("an on-screen control to tap has no button");
        return;
    }
    button->onClick.AddListener([fighter, operation] { (fighter->*operation)(); });
}

void OnHold(engine::GameObject* control, Player* fighter, FighterOperation down, FighterOperation up) {
    if (!control) {
        engine::Log::Error("an on-screen control to hold is missing");
        return;
    }
    auto* trigger = control->GetComponent<engine::PointerTrigger>();
    if (!trigger) trigger = &control->AddComponent<engine::PointerTrigger>();
    trigger->onPointerDown.AddListener([fighter, down](const engine::PointerEvent&) { (fighter->*down)(); });
    if (up) trigger->onPointerUp.AddListener([fighter, up](const engine::PointerEvent&) { (fighter->*up)(); });
}

void ShowPips(engine::Transform* pips, int score) {
    if (!pips || score < 0 || score > 2) return;
    for (int k = 0; k < pips->childCount() && k < 2; ++k) {
        engine::Transform* slot = pips->GetChild(k);
        if (slot->childCount() > 0) slot->GetChild(0)->gameObject().SetActive(score > k);
    }
}

// The opponent's character by mode: the stage's or the round's enemy record, or the training
// choice. Other modes have none.
std::optional<int> OpponentCharacter() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string typeGame = store.GetString(keys::TypeGame);
    if (typeGame == values::Training) return store.GetInt(keys::IDEnemyTraining);
    const std::optional<EnemyRecord> record = CurrentEnemyRecord();
    if (!record) return std::nullopt;  // not the campaign or the league: no opponent
    if (!HandleDatabase::Instance) {
        engine::Log::Error("the gameplay scene has no profile to find the opponent in");
        return std::nullopt;
    }
    return HandleDatabase::Instance->ReturnIDCharacterEnemy(record->name, record->idEnemy);
}

}  // namespace

void GameManager::OnCreate() {
    engine::Time::SetTimeScale(timeScale);
    engine::Time::SetTargetFrameRate(targetFrameRate);
    Instance = this;

    if (!CurrentExhibition() && !values::IsMatchMode(engine::PreferenceStore::Current().GetString(keys::TypeGame))) {
        LeaveModeWithoutMatch();
        return;
    }
    CreateFighters();
    if (player) WireButtons();
    if (CurrentExhibition()) HideControls();
    StartTask(TranstationStartScene(2.0f));
    for (Player* fighter : {player1, player2})
        if (fighter) fighter->isDisableAll = true;
    LoadStage(NextStageIndex());
    // The fight has no banner; the adverts of the round's end and the result are loaded.
    if (AdManager* ads = AdManager::Instance) {
        ads->DestroyBanner();
        ads->RequestInterstitialAd();
        ads->RequestRewardAdNormal();
    }
}

// A mode that plays no match (the menu's modes still to come, or a damaged profile's) has no
// opponent to fight: no round is set up against nobody, the game says so and goes back to
// the menu.
void GameManager::LeaveModeWithoutMatch() {
    const std::string typeGame = engine::PreferenceStore::Current().GetString(keys::TypeGame);
    isLeaving = true;
    if (cameraFollow) cameraFollow->SetEnabled(false);  // it would look for two fighters
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    const bool hasMenu = scenes.IsRegistered("MainMenu");
    engine::Log::Error("\"TypeGame\" is \"" + typeGame + "\", a mode with no match to play: " +
                       (hasMenu ? "back to the menu" : "the round has no opponent"));
    if (hasMenu) scenes.LoadScene("MainMenu");
}

void GameManager::CreateFighters() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    auto create = [](const engine::Prefab& fighterTemplate, const glm::vec3& position, const glm::quat& rotation) -> Player* {
        engine::GameObject* object = fighterTemplate.Instantiate(position, rotation);
        Player* fighter = object->GetComponent<Player>();
        if (!fighter) engine::Log::Error("fighter template \"" + fighterTemplate.name() + "\" has no Player");
        return fighter;
    };
    if (listCharaterGO.empty() || !positionPlayer) {
        engine::Log::Error("the gameplay scene has no fighter templates or no spawn point");
        return;
    }
    const glm::vec3 spawn = positionPlayer->position();
    const glm::vec3 facing = positionPlayer->eulerAngles();

    // An exhibition names both fighters itself; a match takes them from the mode keys.
    const ExhibitionSetup* exhibition = CurrentExhibition();
    const int own = exhibition ? CharacterIndex(exhibition->person.character, "the exhibition", listCharaterGO.size())
                               : CharacterIndex(store.GetInt(keys::CurrentCharacter), "CurrentCharacter",
                                                listCharaterGO.size());
    player1 = create(listCharaterGO[own], spawn, positionPlayer->rotation());

    const std::optional<int> opponent = exhibition ? std::optional<int>(exhibition->opponent.character) : OpponentCharacter();
    if (opponent) {
        // The opponent is the person's fighter mirrored across the stage's centre plane.
        const int index = CharacterIndex(*opponent, "the opponent's record", listCharaterGO.size());
        isMirrorMatch = index == own && listCharaterAlternateGO.size() == listCharaterGO.size();
        player2 = create((isMirrorMatch ? listCharaterAlternateGO : listCharaterGO)[index], {spawn.x, spawn.y, -spawn.z},
                         positionPlayer->rotation());
        if (player2) {
            engine::Transform& node = player2->transform();
            node.SetEulerAngles({facing.x, -facing.y, facing.z});
            const glm::vec3 scale = node.localScale();
            node.SetLocalScale({scale.x, scale.y, -scale.z});
        }
    }

    // The template's side decides who is the person's; as shipped that is player1.
    if (player1 && player1->type != Player::Type::Player) {
        player = player2;
        enemy = player1;
    } else {
        player = player1;
        enemy = player2;
    }
    if (exhibition && player && enemy) HandOverToExhibition(*player, *enemy, *exhibition);
}

// The game playing itself is watched, not played: its on-screen controls and pause button
// would promise presses that only end the show.
void GameManager::HideControls() {
    for (engine::GameObject* control : {moveBackButton, attack1Button})
        if (control && control->transform().parent()) control->transform().parent()->gameObject().SetActive(false);
    if (engine::GameObject* pause = engine::GameObject::Find("Canvas/HUD/PauseButton")) pause->SetActive(false);
}

void GameManager::WireButtons() {
    OnTap(teleportButton, player, &Player::ButtonTeleport);
    OnTap(flyFastButton, player, &Player::ButtonFlyFast);
    OnTap(attack1Button, player, &Player::ButtonAttack1);
    OnTap(attack2Button, player, &Player::ButtonAttack2);
    OnTap(subSkillButton, player, &Player::ButtonSubSkill);
    OnTap(mainSkillButton, player, &Player::ButtonMainSkill);
    OnHold(jumpButton, player, &Player::ButtonJump, nullptr);
    OnHold(moveBackButton, player, &Player::OnPointerDownMoveBack, &Player::OnPointerUpMoveBack);
    OnHold(moveForwardButton, player, &Player::OnPointerDownMoveForward, &Player::OnPointerUpMoveForward);
    OnHold(energyButton, player, &Player::OnPointerDownEnergy, &Player::OnPointerUpEnergy);
}

int GameManager::NextStageIndex() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const int stored = store.GetInt(keys::CurrentMap);
    const bool isStage = stored >= 0 && stored < kStageCount;
    if (store.GetString(keys::TypeGame) == values::Training) {
        if (isStage) return stored;
        engine::Log::Error("\"CurrentMap\" is " + std::to_string(stored) + ", which is no stage; the first stage is used");
        return 0;
    }
    const int next = isStage && stored < kStageCount - 1 ? stored + 1 : 0;
    store.SetInt(keys::CurrentMap, next);
    return next;
}

void GameManager::StartScoresAfterAFinishedMatch() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    if (store.GetInt(keys::Score1) < kRoundsToWin && store.GetInt(keys::Score2) < kRoundsToWin) return;
    store.SetInt(keys::Score1, 0);
    store.SetInt(keys::Score2, 0);
}

std::string GameManager::StageSceneName(int id) { return "Stage" + std::to_string(id + 1); }

void GameManager::LoadStage(int id) { engine::Engine::Current().scenes().LoadSceneAdditiveAsync(StageSceneName(id)); }

void GameManager::OnFirstFrame() {
    StartTask(RenderAvatars());
    SetHighlightColorPowerForScene(1.0f);
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    if (player) player->score = store.GetInt(keys::Score1);
    if (enemy) enemy->score = store.GetInt(keys::Score2);
    ShowScorePips();
}

// The portrait cameras draw one a frame; their textures keep the last picture, so the studio,
// six models with their cameras, goes once they all have, and not before 0.2 s.
engine::Task GameManager::RenderAvatars() {
    co_await engine::WaitSeconds{0.2};
    if (!listAvatarGO) co_return;
    while (PortraitsToTake(*listAvatarGO) > 0) co_await engine::NextFrame{};
    engine::Destroy(listAvatarGO);
    listAvatarGO = nullptr;
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    UseGamepadsFor(GamepadUse::Menus);
}

void GameManager::ShowScorePips() const {
    if (player) ShowPips(listScorePlayer, player->score);
    if (enemy) ShowPips(listScoreEnemy, enemy->score);
}

void GameManager::SetHighlightColorPowerForScene(float value) {
    // The highlight colour power of the stage is its shared material's brightness.
    if (mainMaterial) mainMaterial->brightness = value;
}

void GameManager::AddSkillGO(engine::GameObject* skill) {
    std::erase_if(listSkillGO, [](const engine::WeakRef<engine::GameObject>& live) { return !live; });
    listSkillGO.emplace_back(skill);
}

void GameManager::StopAllSkillGO() {
    for (const auto& skill : listSkillGO) {
        engine::GameObject* object = skill.get();
        if (!object) continue;
        if (auto* mover = object->GetComponent<ProjectileMover>()) mover->isStop = true;
        if (auto* collider = object->GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
    }
}

void GameManager::PlayAllSkillGO() {
    for (const auto& skill : listSkillGO) {
        engine::GameObject* object = skill.get();
        if (!object) continue;
        if (auto* mover = object->GetComponent<ProjectileMover>()) mover->isStop = false;
        if (auto* collider = object->GetComponent<engine::SphereCollider>()) collider->SetEnabled(true);
    }
}

void GameManager::DisableBoxCollierAllSkillGO() {
    for (const auto& skill : listSkillGO)
        if (engine::GameObject* object = skill.get())
            if (auto* collider = object->GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
}

}  // namespace game
