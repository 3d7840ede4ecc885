#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/fighter/StepEase.h"
#include "game/sound/SoundGameplayManager.h"

#include <glm/common.hpp>

namespace game {
namespace {

// What each of the four gauges gains, in the order teleport, fly fast, sub skill, main
// skill. A charge fills them every physics step; hits fill both fighters' gauges, the
// attacker's more.
struct EnergyGain {
    float teleport, flyFast, subSkill, mainSkill;
};
constexpr EnergyGain kCharging{0.35f, 0.4f, 0.3f, 0.2f};
constexpr EnergyGain kStruckByAttack{2.5f, 3.0f, 2.0f, 1.0f};
constexpr EnergyGain kLandedAttack{3.5f, 4.0f, 3.0f, 2.0f};
constexpr EnergyGain kStruckByShot{1.25f, 1.0f, 1.0f, 0.0f};
constexpr EnergyGain kLandedShot{1.75f, 2.0f, 1.0f, 1.0f};

constexpr double kHumFade = 0.5;  // physics seconds the charging hum takes to die away

void Gain(Player& fighter, const EnergyGain& gain) {
    fighter.energyTeleport += gain.teleport;
    fighter.energyFlyFast += gain.flyFast;
    fighter.energySubSkill += gain.subSkill;
    fighter.energyMainSkill += gain.mainSkill;
}

}  // namespace

// Holding the control asks the controller to charge; letting go ends the charge once. The
// charge itself lasts while its aura plays (PlayEnergyEffect, called by the charging clip).
void Player::HandleEnergyControl() {
    if (isPressE) {
        animator->SetBool("Energy", true);
    } else if (onceTimePressUpE) {
        StopEnergyEffect();
        animator->SetBool("Energy", false);
        onceTimePressUpE = false;
    }
}

void Player::ChargeEnergy() {
    if (isPlayingEnergy) {
        Gain(*this, kCharging);
        if (!onceTimeEnergy2) {
            TurnEnergySoundUp();
            onceTimeEnergy2 = true;
        }
    } else if (onceTimeEnergy2) {
        StopTask(energySoundTask);
        energySoundTask = StartTask(HandleEnergySoundFade());
        onceTimeEnergy2 = false;
    }
}

void Player::GainHitEnergy(bool isAttacker, bool isSkillHit) {
    Gain(*this, isSkillHit ? (isAttacker ? kLandedShot : kStruckByShot) : (isAttacker ? kLandedAttack : kStruckByAttack));
}

// A new charge cuts the fade of the last one short.
void Player::TurnEnergySoundUp() {
    StopTask(energySoundTask);
    if (engine::AudioSource* hum = EnergySound()) hum->SetVolume(1.0f);
}

engine::Task Player::HandleEnergySoundFade() {
    engine::AudioSource* hum = EnergySound();
    if (!hum) co_return;
    for (StepEase ease{kHumFade}; ease.IsRunning(); ease.Next()) {
        hum->SetVolume(glm::mix(hum->volume(), 0.0f, ease.Factor()));
        co_await engine::NextFixedStep{};
    }
}

// Each side has its own hum, so two fighters charging at once are both heard.
engine::AudioSource* Player::EnergySound() const {
    if (!soundPlayer) return nullptr;
    return type == Type::Player ? soundPlayer->energySound1 : soundPlayer->energySound2;
}

}  // namespace game
