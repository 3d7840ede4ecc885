#include "game/ai/AI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/OpponentTuning.h"
#include "game/fighter/Player.h"

#include <cmath>

namespace game {

void AI::OnFirstFrame() {
    player = gameObject().GetComponent<Player>();
    myTransform = &transform();
    animator = gameObject().GetComponent<engine::Animator>();
    // The fighter's set-up, which enabled this component, has already linked its opponent
    // from the match's two fighters.
    enemy = player ? player->enemyScript : nullptr;
    enemyTransform = enemy ? &enemy->transform() : nullptr;
    if (!player || !enemy || !animator)
        engine::Log::Error("the AI on \"" + gameObject().name() + "\" has no fighter, opponent or animator to drive");

    maxTimeIdle = DrawDuration();
    maxTimeMoveForward = DrawDuration();
    maxTimeMoveBack = DrawDuration();
    attackStatus = AttackStatus::End;
    countRandomTypeAttack.assign(Tuning().attackTypes.size(), 0);
    if (level != Level::Disable) maxCountFromFar = 5 - static_cast<int>(level);
}

void AI::OnFrame() {
    if (level == Level::Disable || !player || !enemy || !animator) return;
    time += engine::Time::Delta();
    distance = std::abs(enemyTransform->position().z - myTransform->position().z);

    switch (status) {
        case Status::Idle: HandleIdle(); break;
        case Status::MoveForward: HandleWalk(true); break;
        case Status::MoveBack: HandleWalk(false); break;
        case Status::Attack: HandleAttack(); break;
        case Status::Defense: HandleDefense(); break;
        case Status::Jumping: break;  // never entered
    }
}

// Standing: early on one choice (charge, hop, or nothing); a little later an attack when the
// fighter is back in guard and the distance is right; at the end of the period a walk.
// Each step sees what the steps before it did in the same frame.
void AI::HandleIdle() {
    const OpponentTuning& tuning = Tuning();
    if (time > maxTimeIdle) {
        time = 0.0f;
        maxTimeIdle = DrawDuration();
        const float threshold = TossCoin() ? tuning.tooClose : tuning.farAway;
        status = distance > threshold ? Status::MoveForward : Status::MoveBack;
        return;
    }
    if (time < tuning.decisionAt) {
        ReleaseWalk();
        ReleaseJump();
        onceTime1 = true;
    } else if (onceTime1) {
        if (distance >= tuning.closeAttackReach) {
            if (IsAnyEnergyAtMost(tuning.chargeAtOrBelow)) {
                PressEnergy();
                time = 0.0f;
                maxTimeIdle = DrawDuration();
                status = Status::Defense;
            }
            if (!player->isPressE && TossCoin()) {
                PressJump();
                time = 0.0f;
                maxTimeIdle = DrawDuration();
                status = Status::Idle;
            }
        }
        onceTime1 = false;
    }

    const std::string& state = animator->currentStateName();
    if (time >= tuning.attackFrom && state == "Idle" && attackStatus == AttackStatus::End) {
        if (distance <= tuning.closeAttackReach) {
            StartAttack(DistanceAttack::Close);
            onceTimeHandleAttackFromFar = true;
        }
        if (distance >= tuning.farAttackFrom) HandleAttackFromFar();
    }
    if (state == "Jump_Full" && animator->normalisedTime() >= tuning.jumpAttackFrom &&
        attackStatus == AttackStatus::End)
        HandleAttackFromFar();
}

// Paces the attacks from afar: the counter steps once per close attack since the last one.
void AI::HandleAttackFromFar() {
    if (onceTimeHandleAttackFromFar) {
        ++countFromFar;
        onceTimeHandleAttackFromFar = false;
    }
    if (countFromFar >= maxCountFromFar) {
        StartAttack(DistanceAttack::Far);
        countFromFar = 0;
    }
}

// An attack lets go of the walk: a walk held on from a stand that began late (a hop out of
// a walk in starts the stand past its letting go) would carry the fighter from its landing
// straight on into a walk, and an attack ends only once the fighter is back in guard.
void AI::StartAttack(DistanceAttack kind) {
    ReleaseWalk();
    distanceAttack = kind;
    attackStatus = AttackStatus::Start;
    status = Status::Attack;
    time = 0.0f;
    maxTimeIdle = DrawDuration();
}

// Walking in or backing off: until the decision the walk's control is held; then perhaps a hop; the
// walk ends at its period, and a walk in also as soon as it comes too close. The control stays
// held until the next stand lets it go.
void AI::HandleWalk(bool isTowardOpponent) {
    const OpponentTuning& tuning = Tuning();
    float& maxTime = isTowardOpponent ? maxTimeMoveForward : maxTimeMoveBack;
    if (time > maxTime) {
        time = 0.0f;
        maxTime = DrawDuration();
        status = Status::Idle;
        return;
    }
    if (time < tuning.decisionAt) {
        ReleaseJump();
        PressWalk(isTowardOpponent);
        onceTime1 = true;
    } else if (onceTime1) {
        if (TossCoin()) {
            PressJump();
            time = 0.0f;
            maxTime = DrawDuration();
            status = Status::Idle;
        }
        onceTime1 = false;
    }
    // Also after a hop just switched to standing: the stand then starts with this much time.
    if (isTowardOpponent && distance <= tuning.tooClose) time = maxTime;
}

// Charging holds the energy control until the opponent comes close or every gauge has enough. `time` runs on, so the next stand usually walks at once.
void AI::HandleDefense() {
    const OpponentTuning& tuning = Tuning();
    if (distance < tuning.closeAttackReach || AreAllEnergiesAtLeast(tuning.chargeUntil)) {
        ReleaseEnergy();
        status = Status::Idle;
    }
}

void AI::HandleAttack() {
    switch (attackStatus) {
        case AttackStatus::Start: HandleAttackStart(); break;
        case AttackStatus::Playing: HandleAttackPlaying(); break;
        case AttackStatus::End: HandleAttackEnd(); break;
    }
}

// Draws the attack's type and, for a close one, opens with the next ground combo; the air
// combo that may follow is always the other one.
void AI::HandleAttackStart() {
    time2 = 0.0f;
    onceTimeForTypeAttackFrom2 = true;
    engine::Random& random = engine::Random::Shared();
    const int closeTypes = Tuning().closeAttackTypes;
    const bool isClose = distanceAttack == DistanceAttack::Close;
    randomTypeAttack = isClose ? random.Range(0, closeTypes)
                               : random.Range(closeTypes, static_cast<int>(Tuning().attackTypes.size()));
    onceTimeFlyFast1 = true;
    onceTimeFlyFast2 = true;
    onceTimeTeleport = true;
    if (isClose) {
        (typeComboGround == 0 ? player->isCombo1Ground : player->isCombo2Ground) = true;
        typeComboGround = 1 - typeComboGround;
    }
    typeComboAir = typeComboGround;
    attackStatus = AttackStatus::Playing;
}

void AI::HandleAttackPlaying() {
    // A cued dash that is airborne gets its air combo.
    if (player->isFlyFast && !IsOnGround() && onceTimeComboAir) {
        (typeComboAir == 0 ? player->isCombo1Air : player->isCombo2Air) = true;
        onceTimeComboAir = false;
        typeComboAir = 1 - typeComboAir;
    }
    if (onceTimeForTypeAttackFrom2) {
        StartComboScript();
        onceTimeForTypeAttackFrom2 = false;
    }
    time2 += engine::Time::Delta();
    if (time2 > Tuning().endTestEvery) {
        if (IsAttackOver()) attackStatus = AttackStatus::End;
        time2 = 0.0f;
    }
}

// Stops the last attack's script, if it still runs, and starts this attack's by its type's
// rotation.
void AI::StartComboScript() {
    StopTask(c);
    const OpponentTuning& tuning = Tuning();
    const std::vector<int>& rotation = tuning.attackTypes[static_cast<std::size_t>(randomTypeAttack)];
    int& next = countRandomTypeAttack[static_cast<std::size_t>(randomTypeAttack)];
    const ComboScript& script = tuning.scripts[static_cast<std::size_t>(rotation[static_cast<std::size_t>(next)])];
    next = (next + 1) % static_cast<int>(rotation.size());
    comboScript = &script;
    c = StartTask(HandleComboScript(script));
}

// Free again: back in guard on the ground, and doing nothing else.
bool AI::IsAttackOver() const {
    return !player->isPlayingTeleport && !player->isFlyFast && IsOnGround() && animator->currentStateName() == "Idle" &&
           !player->isAnimationAttack && !player->isAnimationDamaged && !player->isAnimationSkill;
}

// The script goes on by itself; only the next attack stops it.
void AI::HandleAttackEnd() {
    time = 0.0f;
    switch (engine::Random::Shared().Range(0, 3)) {
        case 0: status = Status::Idle; break;
        case 1: status = Status::MoveForward; break;
        default: status = Status::MoveBack; break;
    }
}

// Toward the opponent is D when the fighter faces +z; the other walk control is let go.
void AI::PressWalk(bool isTowardOpponent) {
    if ((player->mainDirection == 1) == isTowardOpponent) {
        player->OnPointerDownMoveForward();
        player->OnPointerUpMoveBack();
    } else {
        player->OnPointerDownMoveBack();
        player->OnPointerUpMoveForward();
    }
}

void AI::ReleaseWalk() {
    player->OnPointerUpMoveBack();
    player->OnPointerUpMoveForward();
}

void AI::PressEnergy() { player->OnPointerDownEnergy(); }
void AI::ReleaseEnergy() { player->OnPointerUpEnergy(); }
void AI::PressJump() { player->ButtonJump(); }
void AI::ReleaseJump() { player->isPressW = false; }

const OpponentTuning& AI::Tuning() { return OpponentTuningContent().Get(); }

float AI::DrawDuration() {
    return engine::Random::Shared().Range(Tuning().minStandSeconds, Tuning().maxStandSeconds);
}
bool AI::TossCoin() { return engine::Random::Shared().Range(0, 2) == 0; }

bool AI::IsAnyEnergyAtMost(float value) const {
    return player->energyFlyFast <= value || player->energyMainSkill <= value || player->energySubSkill <= value ||
           player->energyTeleport <= value;
}

bool AI::AreAllEnergiesAtLeast(float value) const {
    return player->energyFlyFast >= value && player->energyMainSkill >= value && player->energySubSkill >= value &&
           player->energyTeleport >= value;
}

}  // namespace game
