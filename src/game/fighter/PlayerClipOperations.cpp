#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"

#include <functional>
#include <string>
#include <utility>

namespace game {

// The operations the fighter's clips call by name.
void Player::RegisterClipOperations() {
    if (!animator) return;
    const auto plain = [this](std::string name, void (Player::*operation)()) {
        animator->RegisterOperation(std::move(name), [this, operation](const engine::AnimationEventArgs&) { (this->*operation)(); },
                                    this);
    };
    const auto withFloat = [this](std::string name, void (Player::*operation)(float)) {
        animator->RegisterOperation(
            std::move(name),
            [this, operation](const engine::AnimationEventArgs& args) { (this->*operation)(args.floatArgument); }, this);
    };
    withFloat("AddForceX", &Player::AddForceX);
    withFloat("AddForceY", &Player::AddForceY);
    plain("EnableGravity", &Player::EnableGravity);
    plain("DisableGravity", &Player::DisableGravity);
    withFloat("StopVelocity", &Player::StopVelocity);
    plain("DisableStopVelocity", &Player::DisableStopVelocity);
    plain("DisableStopVelocityXZ", &Player::DisableStopVelocityXZ);
    plain("DisableStopVelocityForFalling", &Player::DisableStopVelocityForFalling);
    plain("EventJump", &Player::EventJump);
    plain("PlaySmokeTrail", &Player::PlaySmokeTrail);
    plain("EnableAttackBox", &Player::EnableAttackBox);
    plain("DisableAttackBox", &Player::DisableAttackBox);
    plain("DisableFlyFast", &Player::DisableFlyFast);
    plain("StopSmokeTrail", &Player::StopSmokeTrail);
}

}  // namespace game
