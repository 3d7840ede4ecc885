#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"

namespace game {

void Player::StartFlyFast(bool isSkill) {
    animator->SetBool("FlyFast", true);
    onceTimeLookAt = true;
    isAddForceForFlyFast = true;
    animator->SetBool("StopFlyFast", false);
    isPlayingFlyFastSkill = isSkill;
}

void Player::DisableFlyFast() {
    isFlyFast = false;
    StopVelocity(1.0f);
    EnableGravity();
}

}  // namespace game
