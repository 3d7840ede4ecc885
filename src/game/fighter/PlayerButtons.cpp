/*
 * Turns presses of the fighter's controls into request flags and plays nothing itself. The move
 * and energy controls hold their flag from pointer-down to pointer-up; the others only raise one,
 * as with the attack flags, which HandleAttackButtons later spends.
 */
#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"

namespace game {

void Player::OnPointerDownMoveBack() {
    isPressA = true;
    // Pointer-up clears only isPressA, so this mark outlasts the hold.
    onceTimePressUpA = true;
}

void Player::OnPointerUpMoveBack() { isPressA = false; }

void Player::OnPointerDownMoveForward() {
    isPressD = true;
    onceTimePressUpD = true;
}

void Player::OnPointerUpMoveForward() { isPressD = false; }

void Player::OnPointerDownEnergy() {
    isPressE = true;
    onceTimePressUpE = true;
}

void Player::OnPointerUpEnergy() { isPressE = false; }

void Player::ButtonJump() { isPressW = true; }
void Player::ButtonAttack1() { isHandleButtonAttack1 = true; }
void Player::ButtonAttack2() { isHandleButtonAttack2 = true; }
void Player::ButtonFlyFast() { isFlyFastSkill = true; }
void Player::ButtonTeleport() { isHandleTeleport = true; }
void Player::ButtonSubSkill() { isSubSkill = true; }

// While frozen by the opponent's main skill, only a counter main skill may be asked for.
void Player::ButtonMainSkill() {
    // Without an opponent or its animator to read, a frozen fighter's press is dropped.
    if (isDisableAll && !(enemyScript && enemyScript->animator &&
                          enemyScript->animator->currentStateName() == "SkillMain1"))
        return;
    isMainSkill = true;
}

}  // namespace game
