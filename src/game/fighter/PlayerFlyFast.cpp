#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

constexpr float kLift = 350.0f;       // the dash's hop off the ground ...
constexpr float kLunge = 200.0f;      // ... and its first push along the facing
constexpr float kAimSeconds = 0.1f;   // the body turns onto its line this fast ...
constexpr float kFlightSpeed = 40.0f;  // ... and then flies at the opponent this fast
const glm::quat kUpright{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void Player::StartFlyFast(bool isSkill) {
    animator->SetBool("FlyFast", true);
    onceTimeLookAt = true;
    isAddForceForFlyFast = true;
    animator->SetBool("StopFlyFast", false);
    isPlayingFlyFastSkill = isSkill;
}

// The dash control asks for a dash from the states the table allows, with a full gauge;
// the computer's dash asks the same.
void Player::HandleFlyFastRequest() {
    if (!TakeRequest(isFlyFastSkill, SpecialMove::FlyFast)) return;
    StartFlyFast(true);
    energyFlyFast = 0.0f;
}

void Player::AddForceForFlyFast() {
    if (!isAddForceForFlyFast) return;
    rig->AddForce({0.0f, kLift, 0.0f});
    AddForceX(kLunge);
    isAddForceForFlyFast = false;
}

void Player::EnableLookAt() { isLookAt = true; }

void Player::DisableFlyFast() {
    isFlyFast = false;
    StopVelocity(1.0f);
    EnableGravity();
}

// The dash first lays the body along its line in a tenth of a second, then flies at the
// opponent, turning with it, until it lands or its clip ends it. Once it has ended the body
// stands up again and the glow in its hands goes out.
void Player::SteerFlyFast() {
    engine::Transform* body = transform().GetChild(0);
    if (!isLookAt) {
        if (!onceTimeStopMagicFlash) return;
        onceTimeStopMagicFlash = false;
        StopMagicFlash();
        if (body) body->SetLocalRotation(kUpright);
        return;
    }
    if (!body || !positionLookAtEnemy || !positionFlyFastTarget) return;
    onceTimeStopMagicFlash = true;
    if (onceTimeLookAt) {
        first = body->localRotation();
        target = AimAtOpponent();
        timeLookAt = 0.0f;
        maxTimeLookAt = kAimSeconds;
        isDoneFirstLookAt = false;
        onceTimeLookAt = false;
    }
    if (isDoneFirstLookAt) {
        body->SetLocalRotation(AimAtOpponent());
        const glm::vec3 toward = positionFlyFastTarget->position() - transform().position();
        if (glm::length(toward) > 1e-4f) rig->SetVelocity(glm::normalize(toward) * kFlightSpeed);
        return;
    }
    timeLookAt += engine::Time::Delta();
    body->SetLocalRotation(glm::slerp(first, target, glm::clamp(timeLookAt / maxTimeLookAt, 0.0f, 1.0f)));
    if (timeLookAt > maxTimeLookAt) isDoneFirstLookAt = true;
}

// The body (child 0) stands along +y with its chest along +z. Aimed, its head points at the
// opponent's "PositionLookAt" and its chest turns to the ground, as a dive does. The turn is
// worked out in the fighter's own space, so the dash of a fighter facing -1 is the mirror
// image of one facing +1.
glm::quat Player::AimAtOpponent() const {
    const engine::Transform& body = *transform().GetChild(0);
    const glm::vec3 toward = transform().InverseTransformPoint(positionLookAtEnemy->position()) - body.localPosition();
    if (glm::length(toward) < 1e-4f) return body.localRotation();
    const glm::vec3 head = glm::normalize(toward);
    glm::vec3 chest = glm::vec3(0.0f, -1.0f, 0.0f) - head * -head.y;
    // Straight up or down there is no ground to face: the chest keeps to the fighter's front.
    chest = glm::length(chest) > 1e-3f ? glm::normalize(chest) : glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::quat_cast(glm::mat3(glm::cross(head, chest), head, chest));
}

}  // namespace game
