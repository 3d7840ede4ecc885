#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>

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
constexpr float kLevelMargin = 0.2f;           // bodies this much less than a body's height apart in y still meet
constexpr float kAirRebound = 0.5f;            // share of its speed a jumper keeps, reversed, when jumpers meet
constexpr float kFrameMargin = 0.04f;          // share of the view's width kept clear beside a fighter

constexpr float kFacingTurn = 35.0f;  // degrees toward the camera, mirrored for -1

float Z(const engine::Transform& node) { return node.position().z; }

// The step that would take a body at `z` with speed `speed` beyond `limit` (on the side
// `outward` points to) is shortened to end on it: the body stops there, not a step past.
float SpeedToStopAt(float z, float speed, float limit, float outward) {
    const float room = std::max(0.0f, (limit - z) * outward);
    return speed * outward > room / engine::Time::FixedStep() ? room / engine::Time::FixedStep() * outward : speed;
}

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

// Whether the two bodies are level enough to meet side on: one passing over the other in a
// jump, or standing on its head, is out of its reach.
bool Player::IsLevelWith(const Player& other) const {
    if (!bodyBox || !other.bodyBox) return true;
    const float reach = std::min(bodyBox->size().y, other.bodyBox->size().y) - kLevelMargin;
    return std::abs(transform().position().y - other.transform().position().y) < reach;
}

// Against the camera's screen-edge markers, so a fighter at the edge of the view counts as
// cornered even far from the stage's walls.
void Player::MeasureWallDistances() {
    if (!cameraFollow || !cameraFollow->wallLeft || !cameraFollow->wallRight) return;
    const float z = Z(transform());
    distanceWallLeft = z - Z(*cameraFollow->wallLeft);
    if (distanceWallLeft >= z + kStageBound) distanceWallLeft = z + kStageBound;
    distanceWallRight = Z(*cameraFollow->wallRight) - z;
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
    if (isMoveForward && gap < kApproachDistance && IsLevelWith(*enemyScript)) {
        // Close enough to touch: stand exactly at the contact distance.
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

// A fighter backing toward a wall stops short of it, at the same distance from either wall.
void Player::ApplyWallStop() {
    if (!isMoveBack || !wallLeft || !wallRight) return;
    // Backing away from the opponent goes toward the wall behind: the left one when facing +z.
    const float outward = static_cast<float>(-mainDirection);
    const float stop = mainDirection == 1 ? Z(*wallLeft) + kWallStop : Z(*wallRight) - kWallStop;
    glm::vec3 velocity = rig->velocity();
    velocity.z = SpeedToStopAt(Z(transform()), velocity.z, stop, outward);
    rig->SetVelocity(velocity);
}

void Player::ClampToWalls() {
    if (!wallLeft || !wallRight) return;
    const float z = Z(transform());
    const float left = Z(*wallLeft);
    const float right = Z(*wallRight);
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

// While the camera follows the fight, both fighters stay in its view, whole and clear of its
// edges: the view's edges hold a fighter as the walls do, so walking away from an opponent
// who stays put ends where the camera still shows both. A physics step that carries a
// fighter out past an edge ends on it; one already beyond an edge (placed there, or left
// there by a close-up) may come back in but goes no further out.
void Player::KeepInView() {
    if (!cameraFollow || !cameraFollow->IsFollowing()) return;
    const glm::vec2 view = cameraFollow->ViewAlongFightLine();
    const float inset = BodyHalfWidthAlongLine() + kFrameMargin * (view.y - view.x);
    glm::vec3 velocity = rig->velocity();
    const float z = Z(transform());
    const float zBeforeStep = z - velocity.z * engine::Time::FixedStep();
    for (const float outward : {-1.0f, 1.0f}) {
        const float edge = outward < 0.0f ? view.x + inset : view.y - inset;
        if ((z - edge) * outward <= 0.0f || velocity.z * outward <= 0.0f) continue;
        PlaceAlongLine(transform(), (zBeforeStep - edge) * outward > 0.0f ? zBeforeStep : edge);
        velocity.z = 0.0f;
        rig->SetVelocity(velocity);
    }
}

// The bodies meet where the physics step has moved them, so the limits that keep a fighter
// inside the walls and in view are applied again once the step is done; before the step
// they would let it end one step past them.
engine::Task Player::HandleLimitsAfterEachStep() {
    while (true) {
        co_await engine::NextFixedStep{};
        ClampToWallsUnlessThrown();
        KeepInView();
    }
}

// A freeze holds a grounded fighter where it stands: the walk it was in stops and does not
// carry it on. A fighter frozen in the air keeps falling.
void Player::StandStillWhileFrozen() {
    if (!IsGrounded()) return;
    if (isMove) {
        isMove = false;
        animator->SetBool("IsMoveForward", false);
        animator->SetBool("IsMoveBack", false);
        StopSmokeTrail();
    }
    glm::vec3 velocity = rig->velocity();
    velocity.x = 0.0f;
    velocity.z = 0.0f;
    rig->SetVelocity(velocity);
}

// Two fighters jumping at each other clash and fall back: each keeps half its speed along
// the line, reversed, from the moment the bodies come within reach. Jumping from contact or
// from across the stage ends the same way; neither passes through the other.
void Player::ReboundFromJumpingOpponent() {
    if (!IsJumping() || !enemyScript->IsJumping() || IsGrounded() || enemyScript->IsGrounded()) return;
    const float z = Z(transform());
    const float opponentZ = Z(*enemyTransform);
    if (std::abs(opponentZ - z) > kContactDistance || !IsLevelWith(*enemyScript)) return;
    const float toward = opponentZ > z ? 1.0f : opponentZ < z ? -1.0f : static_cast<float>(mainDirection);
    glm::vec3 velocity = rig->velocity();
    if (velocity.z * toward <= 0.0f) return;
    velocity.z = -kAirRebound * velocity.z;
    rig->SetVelocity(velocity);
}

float Player::BodyHalfWidthAlongLine() const {
    if (!bodyBox) return 0.0f;
    // The box turns with the fighter, so its corners reach further than half its depth.
    const glm::mat3 axes(transform().localToWorld());
    const glm::vec3 half = bodyBox->size() * 0.5f;
    return std::abs(axes[0].z) * half.x + std::abs(axes[1].z) * half.y + std::abs(axes[2].z) * half.z;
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
