#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/content/characters/FighterRig.h"
#include "game/fighter/ProjectileMover.h"
#include "game/match/GameManager.h"
#include "game/sound/SoundGameplayManager.h"

#include <array>
#include <string_view>
#include <vector>

namespace game {
namespace {

constexpr float kSubSkillDamage = 1.35f;  // times damageSkill, for each shot
constexpr int kMainSkillDamage = 10;
constexpr float kMainSkillScale = 8.0f;  // the main skill fires its shot template this much larger

// The states a special move may start from, for the person's fighter (and for the dash,
// both fighters): out of guard, in the air, and out of the strikes that end a chain.
struct SpecialStates {
    std::string_view state;
    bool subSkill, mainSkill, flyFast, teleport;
};
constexpr std::array<SpecialStates, 13> kSpecialStates = {{
    {"Idle", true, true, true, true},
    {"Jump_Full", true, true, true, true},
    {"Falling", true, true, true, true},
    {"Attack3", true, true, false, true},
    {"Attack4", true, true, false, true},
    {"Attack9", false, true, true, true},
    {"Attack10", true, true, true, true},
    {"Attack12", false, true, true, true},
    {"FlyFast", false, true, false, true},
    {"SkillSub1", false, true, true, true},
    {"SkillSub1 0", false, true, true, true},
    {"SkillSub1 0 0", false, true, true, true},
    {"SkillMain1", false, false, true, true},
}};

bool AllowedIn(std::string_view state, Player::SpecialMove move) {
    for (const SpecialStates& row : kSpecialStates) {
        if (row.state != state) continue;
        switch (move) {
            case Player::SpecialMove::SubSkill: return row.subSkill;
            case Player::SpecialMove::MainSkill: return row.mainSkill;
            case Player::SpecialMove::FlyFast: return row.flyFast;
            case Player::SpecialMove::Teleport: return row.teleport;
        }
    }
    return false;
}

const engine::Prefab* ShotOf(const std::vector<engine::Prefab>& list, int character) {
    if (character < 0 || character >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(character)]) {
        engine::Log::Error("the match has no skill shot for character " + std::to_string(character + 1));
        return nullptr;
    }
    return &list[static_cast<std::size_t>(character)];
}

}  // namespace

bool Player::CanStartSpecial(SpecialMove move) const {
    const float gauge = move == SpecialMove::SubSkill    ? energySubSkill
                        : move == SpecialMove::MainSkill ? energyMainSkill
                        : move == SpecialMove::FlyFast   ? energyFlyFast
                                                         : energyTeleport;
    return IsGaugeFull(gauge) && AllowedIn(animator->currentStateName(), move);
}

// A request is looked at once, whether the move starts or not. The computer's fighter skips
// the table and the gauge, except for its dash. Nobody starts a move while its opponent
// vanishes to strike from behind: the world stands still for it, and a main skill would
// freeze the vanished fighter before it could reappear and let time run on.
bool Player::TakeRequest(bool& request, SpecialMove move) {
    if (!request) return false;
    request = false;
    if (IsHeldByOpponentsTeleport()) return false;
    return (isAI && move != SpecialMove::FlyFast) || CanStartSpecial(move);
}

bool Player::IsHeldByOpponentsTeleport() const {
    return enemyScript->isPlayingTeleport || enemyScript->animator->currentStateName() == "Teleport";
}

// The main skill freezes the opponent at once; the skill's clip then stops its time.
void Player::HandleMainSkillRequest() {
    if (!TakeRequest(isMainSkill, SpecialMove::MainSkill)) return;
    animator->SetBool("MainSkill1", true);
    enemyScript->isDisableAll = true;
    mainSkillHold = MainSkillHold::Asked;
    energyMainSkill = 0.0f;
}

void Player::HandleSubSkillRequest() {
    if (!TakeRequest(isSubSkill, SpecialMove::SubSkill)) return;
    animator->SetBool("SubSkill1", true);
    energySubSkill = 0.0f;
}

void Player::HandleTeleportRequest() {
    if (!TakeRequest(isHandleTeleport, SpecialMove::Teleport)) return;
    animator->SetBool("Teleport", true);
    animator->SetBool("StopTeleport", false);
    energyTeleport = 0.0f;
}

// Casting from a jump turns the fighter round if it had flown past its opponent.
void Player::FaceOpponentOnEnteringAirSkills() {
    const std::string& state = animator->currentStateName();
    for (const auto& [name, armed] : {std::pair<std::string_view, bool*>{"SkillSub2", &onceTimeSubSkillAir},
                                      std::pair<std::string_view, bool*>{"SkillMainAir1", &onceTimeMainSkillAir}}) {
        if (state != name) {
            *armed = true;
            continue;
        }
        if (!*armed) continue;
        *armed = false;
        if (mainDirection == enemyScript->mainDirection) ChangeMainDirection();
    }
}

// A shot leaves from `start` along its forward, and flies the way this fighter faces.
engine::GameObject* Player::CreateSkillShot(const engine::Prefab& shot, const engine::Transform& start, bool isForCombo,
                                            int damage) {
    engine::GameObject* object = shot.Instantiate(start.position(), start.rotation());
    if (auto* mover = object->GetComponent<ProjectileMover>()) {
        mover->speed *= static_cast<float>(mainDirection);
        mover->isSkillSubForCombo = isForCombo;
        mover->owner = this;
        mover->damage = damage;
    } else {
        engine::Log::Error("skill shot \"" + shot.name() + "\" has no ProjectileMover");
    }
    GameManager::Instance->AddSkillGO(object);
    return object;
}

void Player::CreateSubSkill() {
    if (!GameManager::Instance) return;
    const engine::Prefab* shot = ShotOf(GameManager::Instance->listSubSkill1, idCharacter);
    const engine::Transform* start = transform().Find(FighterNodes::kSubSkill1);
    if (!shot || !start) return;
    ChangeMainDirection();
    CreateSkillShot(*shot, *start, false, static_cast<int>(static_cast<float>(damageSkill) * kSubSkillDamage));
    if (soundPlayer) soundPlayer->PlayMagicWhooshSound();
}

// From the air, three shots: from the start node and from each of its two children.
void Player::CreateSubSkillInAir() {
    if (!GameManager::Instance) return;
    const engine::Prefab* shot = ShotOf(GameManager::Instance->listSubSkill1, idCharacter);
    const engine::Transform* start = transform().Find(FighterNodes::kSubSkill2);
    if (!shot || !start || start->childCount() < 2) return;
    ChangeMainDirection();
    const int damage = static_cast<int>(static_cast<float>(damageSkill) * kSubSkillDamage);
    for (const engine::Transform* from : std::array<const engine::Transform*, 3>{start, start->GetChild(0), start->GetChild(1)})
        CreateSkillShot(*shot, *from, true, damage);
    if (soundPlayer) soundPlayer->PlayMagicWhooshSound();
}

void Player::CreateMainSkill() {
    if (!GameManager::Instance) return;
    const engine::Prefab* shot = ShotOf(GameManager::Instance->listMainSkill1, idCharacter);
    const engine::Transform* start = transform().Find(FighterNodes::kSubSkill1);
    if (!shot || !start) return;
    ChangeMainDirection();
    engine::GameObject* object = CreateSkillShot(*shot, *start, false, damageSkill * kMainSkillDamage);
    object->transform().SetLocalScale(glm::vec3(kMainSkillScale));
    lastMainSkillShot = object;
    if (soundPlayer) soundPlayer->PlayMagicWhooshSound();
}

}  // namespace game
