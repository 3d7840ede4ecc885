#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighter/StepEase.h"

#include <cmath>
#include <glm/common.hpp>

namespace game {
namespace {

constexpr float kHeadMargin = 0.2f;       // a touch this far below the top of the head still lands on it
constexpr float kNearWall = 2.75f;        // within this of a wall both bodies move apart fully
constexpr float kSeparationGap = 0.08f;   // the bodies end this much further apart than touching
constexpr double kSeparationTime = 0.12;  // physics seconds of the slide

bool Tagged(const engine::GameObject* object, std::string_view tag) { return object && object->CompareTag(tag); }

}  // namespace

void Player::OnContactBegin(const engine::Contact& contact) {
    if (!enemyScript || !animator) return;
    if (Tagged(contact.gameObject, "Player") && contact.gameObject != &gameObject()) LandOnBody(contact);
}

void Player::OnContactStay(const engine::Contact& contact) {
    if (!enemyScript || !animator) return;
    if (Tagged(contact.gameObject, "Ground")) Land();
    else if (Tagged(contact.gameObject, "Player")) isTouchBody = true;
}

void Player::OnContactEnd(const engine::Contact& contact) {
    if (!enemyScript || !animator) return;
    if (Tagged(contact.gameObject, "Ground")) animator->SetBool("IsGround", false);
    else if (Tagged(contact.gameObject, "Player")) isTouchBody = false;
}

void Player::OnTriggerStay(engine::Collider& other) {
    if (!enemyScript || !animator) return;
    if (Tagged(&other.gameObject(), "Wall") && animator->currentStateName() == "Damage4") BounceOffWall();
}

// Coming down on the opponent's head: both bodies move apart along the line so neither
// stands on the other.
void Player::LandOnBody(const engine::Contact& contact) {
    if (!bodyBox || !enemyScript->bodyBox || contact.points.empty()) return;
    const float y = transform().position().y;
    const bool isOnTop = y - contact.gameObject->transform().position().y > bodyBox->size().y * 0.5f;
    if (!isOnTop || contact.points.front().point.y < enemyScript->bodyBox->size().y - kHeadMargin) return;

    const float z = transform().position().z;
    const bool isTouchWall = (wallRight && wallRight->position().z - z <= kNearWall) ||
                             (wallLeft && z - wallLeft->position().z <= kNearWall);
    StartTask(HandleTouchBodyWhenJumpForward(*enemyScript, isTouchWall, true));
    enemyScript->StartTask(enemyScript->HandleTouchBodyWhenJumpForward(*this, isTouchWall, false));
}

engine::Task Player::HandleTouchBodyWhenJumpForward(Player& other, bool isTouchWall, bool isOnTop) {
    const float halfWidths = BodyHalfWidthAlongLine() + other.BodyHalfWidthAlongLine();
    const glm::vec3 start = transform().position();
    const float otherZ = other.transform().position().z;
    const float overlap = isOnTop || isTouchWall ? halfWidths - std::abs(start.z - otherZ) : 0.0f;
    const bool isOnLeft = mainDirection == 1 ? start.z <= otherZ : start.z < otherZ;
    const glm::vec3 goal{start.x, start.y,
                         isOnLeft ? start.z - overlap - kSeparationGap : start.z + overlap + kSeparationGap};
    for (StepEase ease{kSeparationTime}; ease.IsRunning(); ease.Next()) {
        transform().SetPosition(glm::mix(transform().position(), goal, ease.Factor()));
        ClampToWalls();
        co_await engine::NextFixedStep{};
    }
}

// Thrown into a wall: bounce off it once, back toward the opponent.
void Player::BounceOffWall() {
    ClampToWalls();
    animator->Play("Damage5", 0.15f);
    EnableGravity();
    DisableStopVelocity();
    rig->AddForce({0.0f, 200.0f, 150.0f * static_cast<float>(mainDirection)});
    CreateHitWall();
}

}  // namespace game
