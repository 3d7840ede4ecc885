#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AI.h"
#include "game/match/GameManager.h"

#include <array>
#include <string_view>

namespace game {
namespace {

constexpr std::array<std::string_view, 8> kDamageStates = {"Damage1", "Damage2", "Damage3", "Damage4",
                                                           "Damage5", "Damage6", "Damage7", "Damage8"};
constexpr std::array<std::string_view, 4> kSkillStates = {"SkillSub1", "SkillSub1 0", "SkillSub1 0 0", "SkillMain1"};

template <std::size_t N>
bool IsOneOf(std::string_view state, const std::array<std::string_view, N>& names) {
    for (std::string_view name : names)
        if (state == name) return true;
    return false;
}

}  // namespace

void Player::OnFrame() {
    KnockOutUpkeep();
    // Set-up found no match (no opponent, no body): there is nothing to steer.
    if (!enemyScript || !animator || !rig) return;

    RefreshHpBar();
    HandleMainSkillRequest();  // also while frozen: a main skill may answer the opponent's
    ReleaseOpponentIfMainSkillCutShort();
    ReadMainSkillKey();
    RefreshButtons();
    MeasureWallDistances();
    // The walk, charge and jump keys are read even while frozen, as their on-screen controls
    // are: a key let go during a freeze must not leave its walk held once the freeze ends.
    ReadMovementKeys();

    // A fighter freezes in the frame it notices that its opponent is down.
    if (enemyScript->isDeath) {
        isDisableAll = true;
        return;
    }
    if (isDisableAll) return;

    if (IsGrounded()) ChangeMainDirection();
    ResetComboInIdle();
    MirrorDamageAndSkillStates();

    Walk(isPressD, onceTimePressUpD, 1);
    Walk(isPressA, onceTimePressUpA, -1);
    RequestJump();
    ClearJumpInIdle();
    TrackAttackStates();
    FaceOpponentOnEnteringAirSkills();

    ReadAttackKeys();
    HandleSubSkillRequest();
    HandleAttackButtons();
    HandleChainRequests();
    HandleFlyFastRequest();
    HandleComboLaunch();
    HandleTeleportRequest();

    HandleEnergyControl();
    if (!isFlyFast) isLookAt = false;
    StartTeleportOnceVanished();
}

void Player::OnFixedStep() {
    if (!enemyScript || !animator || !rig) return;

    ChargeEnergy();  // a held charge goes on filling through a freeze
    ClampToWallsUnlessThrown();
    SeparateFromCounterForce();
    if (isDisableAll) {
        StandStillWhileFrozen();
        return;
    }

    WalkOnGround();
    CheckGroundWhileKinematic();
    NudgeWhileTouchingBody();
    TakeOff();
    PullDownWhileJumping();
    ReboundFromJumpingOpponent();
}

void Player::OnLateFrame() {
    if (!enemyScript || !animator || !rig || isDisableAll) return;
    SteerFlyFast();
}

void Player::KnockOutUpkeep() {
    if (!isDeath) return;
    if (GameManager::Instance) GameManager::Instance->isEndGame = true;
    if (AI* ai = FindAI(); ai && ai->enabled()) {
        isPressA = false;
        isPressD = false;
        isPressW = false;
        isPressE = false;
        ai->SetEnabled(false);
    }
    if (animator && rig && animator->currentStateName() == "DeathGround" && animator->GetBool("IsGround") &&
        animator->normalisedTime() > 0.8f)
        rig->SetVelocity(glm::vec3(0.0f));
}

void Player::MirrorDamageAndSkillStates() {
    if (!animator) return;
    const std::string& state = animator->currentStateName();
    isAnimationDamaged1 = state == "Damage1";
    isAnimationDamaged2 = state == "Damage2";
    isAnimationDamaged3 = state == "Damage3";
    isAnimationDamaged6 = state == "Damage6";
    isAnimationDamaged7 = state == "Damage7";
    isAnimationDamaged8 = state == "Damage8";
    isAnimationDamaged = IsOneOf(state, kDamageStates);
    isAnimationSkill = IsOneOf(state, kSkillStates);
    if (isAnimationDamaged) {
        isJumpUp = false;
        isJumpForward = false;
        isJumpBack = false;
        DisableAllAnimationAttackNotFull();  // a blow cancels whatever was queued ...
        DisableAttackBox();                  // ... and cuts the strike short, box and all
        StopMagicFlash();
        StopEnergyEffect();
    }
}

}  // namespace game
