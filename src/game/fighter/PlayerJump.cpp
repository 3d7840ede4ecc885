#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighter/StepEase.h"
#include "game/sound/SoundGameplayManager.h"

#include <glm/common.hpp>

namespace game {
namespace {

constexpr double kLandingDelay = 0.5;   // game seconds after take-off before a landing ends the jump
constexpr double kBodyBoxSlide = 0.6;   // physics seconds the body box takes to come back
constexpr float kBodyBoxAside = 10.0f;  // how far aside the box starts, across the fight line
// A jumper falls heavier than the world pulls: this share of gravity more while a jump is
// in progress and gravity acts on it, so a jump rises high and is still quick.
constexpr float kJumpWeight = 0.6f;
constexpr float kGravity = 9.81f;

}  // namespace

// A jump starts only from standing or walking on the ground; a request that cannot start
// one is dropped, not kept for later.
void Player::RequestJump() {
    if (!isPressW) return;
    isPressW = false;
    if (IsJumping() || !IsGrounded() || animator->GetBool("IsJump")) return;

    const std::string& state = animator->currentStateName();
    const bool isForward = animator->GetBool("IsMoveForward");
    const bool isBack = animator->GetBool("IsMoveBack");
    if (state == "Idle" && !isForward && !isBack) {
        isJumpUp = true;
    } else if ((state == "MoveForward" || state == "Idle") && isForward && !isBack) {
        (mainDirection == 1 ? isJumpForward : isJumpBack) = true;
    } else if ((state == "MoveBack" || state == "Idle") && isBack && !isForward) {
        (mainDirection == 1 ? isJumpBack : isJumpForward) = true;
    } else {
        return;
    }
    isMove = false;
    onceTimeVelocityZero = true;
    onceTimeJump = true;
    animator->SetBool("IsJump", true);
}

void Player::TakeOff() {
    if (!onceTimeJump || !IsJumping()) return;
    animator->SetBool("JumpToGround", false);
    animator->Play("Jump_Full", 0.0f);
    StopTask(enableLandingTask);
    enableLandingTask = StartTask(HandleEnableLanding());
    const float sideways = isJumpUp ? 0.0f : isJumpForward ? speedJumpFB : -speedJumpFB;
    rig->SetVelocity(glm::vec3(0.0f));
    rig->AddForce({0.0f, speedJumpUp, sideways});
    if (soundPlayer) soundPlayer->PlayJumpSound(0);
    onceTimeJump = false;
}

void Player::PullDownWhileJumping() {
    if (!IsJumping() || IsGrounded() || !rig->useGravity() || rig->isKinematic()) return;
    rig->AddForce({0.0f, -kJumpWeight * kGravity * rig->mass(), 0.0f});
}

// The ground is still under the feet at take-off; only a touch after this ends the jump.
engine::Task Player::HandleEnableLanding() {
    co_await engine::WaitSeconds{kLandingDelay};
    isCanDisableJump = true;
    animator->SetBool("JumpToGround", true);
}

void Player::Land() {
    animator->SetBool("IsGround", true);
    if (!isCanDisableJump) return;
    isJumpUp = false;
    isJumpForward = false;
    isJumpBack = false;
    if (soundPlayer) soundPlayer->PlayJumpSound(1);
    CreateSmokeEffect();
    isCanDisableJump = false;
}

void Player::ClearJumpInIdle() {
    if (animator->currentStateName() != "Idle") return;
    if (IsGrounded()) animator->SetBool("IsJump", false);
    StopSmokeTrail();
}

// The body box starts the jump far aside, off the fight line, so the jumper passes the
// opponent, and slides back under the body before the landing.
void Player::EventJump() {
    if (!bodyBox) return;
    StopTask(bodyBoxSlideTask);
    bodyBoxSlideTask = StartTask(HandleBodyBoxSlide());
}

engine::Task Player::HandleBodyBoxSlide() {
    const glm::vec3 centre = bodyBox->centre();
    const glm::vec3 start{kBodyBoxAside * static_cast<float>(mainDirection), centre.y, centre.z};
    const glm::vec3 end{0.0f, centre.y, centre.z};
    for (StepEase ease{kBodyBoxSlide}; ease.IsRunning(); ease.Next()) {
        bodyBox->SetCentre(glm::mix(start, end, ease.Factor()));
        co_await engine::NextFixedStep{};
    }
}

}  // namespace game
