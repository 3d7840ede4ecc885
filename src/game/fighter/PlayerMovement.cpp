#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraFollow.h"
#include "game/match/GameManager.h"

#include <cmath>

namespace game {
namespace {

// Distances along the fight line, in metres.
constexpr float kContactDistance = 1.45f;      // a walk toward the opponent stops this far from it
constexpr float kApproachDistance = 1.5f;      // ... once it is nearer than this
constexpr float kCounterForceReach = 1.35f;    // an attacker this near is put back
constexpr float kCounterForceDistance = 1.4f;  // ... to this far in front
constexpr float kWallClamp = 1.8f;             // nobody comes nearer a wall than this
constexpr float kWallStop = 1.86f;             // a fighter backing into a wall stops here
constexpr float kCounterForceWall = 2.7f;      // within this of the screen's edge a fighter pushes back
constexpr float kStageBound = 18.0f;           // the wall distances never exceed the stage's ends
constexpr float kBodyNudge = 0.05f;            // per physics step, while attacking against the other body

constexpr float kFacingTurn = 35.0f;  // degrees toward the camera, mirrored for -1

float Z(const engine::Transform& node) { return node.position().z; }

}  // namespace

bool Player::IsGrounded() const { return animator->GetBool("IsGround"); }

bool Player::IsJumping() const { return isJumpUp || isJumpForward || isJumpBack; }

bool Player::IsWalkBlocked() const {
    return IsJumping() || isAnimationAttack || isAnimationDamaged || enemyScript->isPlayingTeleport ||
           isPlayingTeleport || isAnimationSkill;
}

void Player::PlaceAlongLine(engine::Transform& node, float z) {
    const glm::vec3 position = node.position();
    node.SetPosition({position.x, position.y, z});
}

// Against the camera's screen-edge markers, so a fighter at the edge of the view counts as
// cornered even far from the stage's walls.
void Player::MeasureWallDistances() {
    const CameraFollow* camera = GameManager::Instance ? GameManager::Instance->cameraFollow : nullptr;
    if (!camera || !camera->wallLeft || !camera->wallRight) return;
    const float z = Z(transform());
    distanceWallLeft = z - Z(*camera->wallLeft);
    if (distanceWallLeft >= z + kStageBound) distanceWallLeft = z + kStageBound;
    distanceWallRight = Z(*camera->wallRight) - z;
    if (distanceWallRight >= kStageBound - z) distanceWallRight = kStageBound - z;
    isCounterForce = distanceWallLeft <= kCounterForceWall || distanceWallRight <= kCounterForceWall;
}

void Player::ChangeMainDirection() {
    mainDirection = Z(transform()) <= Z(*enemyTransform) ? 1 : -1;
    if (mainDirection == tempMainDirection) return;
    const float facing = static_cast<float>(mainDirection);
    transform().SetEulerAngles({0.0f, kFacingTurn * facing, 0.0f});
    transform().SetLocalScale({1.0f, 1.0f, facing});
    tempMainDirection = mainDirection;
}

// One walk control: `towardZ` is +1 for the one that walks toward +z (D), -1 for the other.
// Which way that is for the fighter depends on its facing. The walk's animation parameter
// is set and the other one cleared, so the animation always shows the walk the body does,
// also after the fighters have crossed while the control was held.
void Player::Walk(bool isPressed, bool& onceTimePressUp, int towardZ) {
    const bool isTowardOpponent = towardZ == mainDirection;
    const char* parameter = isTowardOpponent ? "IsMoveForward" : "IsMoveBack";
    if (isPressed) {
        if (IsWalkBlocked()) {
            StopSmokeTrail();
            isMove = false;
            direction = towardZ * mainDirection;
            animator->SetBool(parameter, false);
        } else if (IsGrounded()) {
            PlaySmokeTrail();
            isMove = true;
            direction = isTowardOpponent ? 1 : -1;
            isMoveForward = isTowardOpponent;
            isMoveBack = !isTowardOpponent;
            animator->SetBool(parameter, true);
            animator->SetBool(isTowardOpponent ? "IsMoveBack" : "IsMoveForward", false);
        }
    } else if (onceTimePressUp) {
        isMove = false;
        animator->SetBool(parameter, false);
        StopSmokeTrail();
        onceTimePressUp = false;
    }
}

void Player::WalkOnGround() {
    if (!IsGrounded() || isFlyFast) return;
    if (!isMove) {
        isMoveForward = false;
        isMoveBack = false;
        if (animator->currentStateName() == "Idle") {
            if (onceTimeVelocityZero) {
                rig->SetVelocity(glm::vec3(0.0f));
                onceTimeVelocityZero = false;
            }
            if (!IsJumping()) rig->SetVelocity(glm::vec3(0.0f));
        }
        direction = 0;
        return;
    }

    // Walking cancels a queued jump or ground attack.
    for (const char* parameter : {"IsJump", "Attack1", "Attack2", "Attack3", "Attack4"})
        animator->SetBool(parameter, false);

    const float facing = static_cast<float>(mainDirection);
    const float opponentZ = Z(*enemyTransform);
    const float gap = std::abs(Z(transform()) - opponentZ);
    glm::vec3 velocity = rig->velocity();
    if (isMoveForward && gap < kApproachDistance) {
        // Close enough: stand exactly at the contact distance.
        PlaceAlongLine(transform(), opponentZ - kContactDistance * facing);
        velocity.z = 0.0f;
        rig->SetVelocity(velocity);
    } else if (isMoveForward) {
        velocity.z = speedMoveForward * facing;
        rig->SetVelocity(velocity);
        ApplyWallStop();
    } else if (isMoveBack) {
        velocity.z = -speedMoveBack * facing;
        rig->SetVelocity(velocity);
        ApplyWallStop();
    }
    onceTimeVelocityZero = true;
}

// A fighter backing toward a wall stops short of it.
void Player::ApplyWallStop() {
    const GameManager* match = GameManager::Instance;
    if (!isMoveBack || !match || !match->wallLeft || !match->wallRight) return;
    const float z = Z(transform());
    const bool isAtLeftWall = mainDirection == 1 && z - Z(*match->wallLeft) <= kWallStop;
    const bool isAtRightWall = mainDirection == -1 && Z(*match->wallRight) - z <= kWallStop;
    if (!isAtLeftWall && !isAtRightWall) return;
    glm::vec3 velocity = rig->velocity();
    velocity.z = 0.0f;
    rig->SetVelocity(velocity);
}

void Player::ClampToWalls() {
    const GameManager* match = GameManager::Instance;
    if (!match || !match->wallLeft || !match->wallRight) return;
    const float z = Z(transform());
    const float left = Z(*match->wallLeft);
    const float right = Z(*match->wallRight);
    if (z - left <= kWallClamp) PlaceAlongLine(transform(), left + kWallClamp);
    if (right - z <= kWallClamp) PlaceAlongLine(transform(), right - kWallClamp);
}

// A thrown fighter may reach the wall, where it bounces.
void Player::ClampToWallsUnlessThrown() {
    const std::string& state = animator->currentStateName();
    if (state == "Damage4" || state == "Damage5") return;
    ClampToWalls();
}

// A cornered fighter attacked at close range, or an attacker in the air, keeps the
// opponent in front of it rather than letting the two bodies be pushed into each other.
void Player::SeparateFromCounterForce() {
    const bool isPushingBack = (isCounterForce && enemyScript->isAnimationAttack) || (isAnimationAttack && !IsGrounded());
    const float z = Z(transform());
    if (!isPushingBack || std::abs(z - Z(*enemyTransform)) > kCounterForceReach) return;
    PlaceAlongLine(*enemyTransform, z + kCounterForceDistance * static_cast<float>(mainDirection));
}

// A kinematic body has no ground contacts, so the height tells instead.
void Player::CheckGroundWhileKinematic() {
    if (!rig->isKinematic()) return;
    const glm::vec3 position = transform().position();
    const bool isOnGround = position.y <= 0.1f;
    animator->SetBool("IsGround", isOnGround);
    if (isOnGround && position.y != 0.0f) transform().SetPosition({position.x, 0.0f, position.z});
}

// Attacking into the other body edges the attacker back a little every step.
void Player::NudgeWhileTouchingBody() {
    if (!isTouchBody || !isAnimationAttack) return;
    PlaceAlongLine(transform(), Z(transform()) - kBodyNudge * static_cast<float>(mainDirection));
}

}  // namespace game
