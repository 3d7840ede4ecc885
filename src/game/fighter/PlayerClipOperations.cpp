/*
 * Binds the names used by animation events to Player methods, so a clip's own timing decides when
 * a blow opens, a force is applied or an effect starts. Each binding goes through one of two
 * adapters, chosen by whether the method takes the event's float.
 */
#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"

#include <functional>
#include <string>
#include <utility>

namespace game {

// The operations the fighter's clips call by name.
void Player::RegisterClipOperations() {
    // A fighter without an animator registers nothing.
    if (!animator) return;
    // Drops the event's arguments. The stored callback holds a raw pointer to this fighter, so it
    // must not run after the fighter is gone.
    const auto plain = [this](std::string name, void (Player::*operation)()) {
        animator->RegisterOperation(std::move(name), [this, operation](const engine::AnimationEventArgs&) { (this->*operation)(); },
                                    this);
    };
    // The amount comes from the event, so one method can serve clips that need different
    // strengths.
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
    // This pair brackets a strike's reach. It also moves statusDetectBoxCollider from Start to
    // End, which HandleChainRequests reads to tell whether the computer's first strike missed. A
    // landed hit closes the box early through DetectMeleeHit, so the clip's closing event can find
    // it already disabled.
    plain("EnableAttackBox", &Player::EnableAttackBox);
    plain("DisableAttackBox", &Player::DisableAttackBox);
    plain("AddForceForFlyFast", &Player::AddForceForFlyFast);
    plain("EnableLookAt", &Player::EnableLookAt);
    // A dash cut short may never reach this event, which is why TrackAttackStates also clears
    // isFlyFast outside the FlyFast state.
    plain("DisableFlyFast", &Player::DisableFlyFast);
    plain("EventStartTeleport", &Player::EventStartTeleport);
    plain("InvisibleBody", &Player::InvisibleBody);
    plain("VisibleBody", &Player::VisibleBody);
    plain("CreateSubSkill", &Player::CreateSubSkill);
    plain("CreateSubSkillInAir", &Player::CreateSubSkillInAir);
    plain("CreateMainSkill", &Player::CreateMainSkill);
    plain("StartTimeStop", &Player::StartTimeStop);
    plain("EndTimeStop", &Player::EndTimeStop);
    plain("EndTimeStopForMainSkillAir", &Player::EndTimeStopForMainSkillAir);
    plain("CameraAnimationSkillStart", &Player::CameraAnimationSkillStart);
    plain("CameraAnimationSkillEnd", &Player::CameraAnimationSkillEnd);
    plain("PlayMagicFlash", &Player::PlayMagicFlash);
    plain("StopMagicFlash", &Player::StopMagicFlash);
    plain("PlayEnergyEffect", &Player::PlayEnergyEffect);
    plain("StopEnergyEffect", &Player::StopEnergyEffect);
    // TrackAttackStates calls these two as well, so the trail is not driven by clip events alone.
    plain("PlaySmokeTrail", &Player::PlaySmokeTrail);
    plain("StopSmokeTrail", &Player::StopSmokeTrail);
    plain("EventPlayArcaneSound", &Player::EventPlayArcaneSound);
}

}  // namespace game
