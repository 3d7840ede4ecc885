#include "game/fighter/Player.h"

#include "engine/physics/Rigidbody.h"
#include "game/fighter/StepEase.h"

#include <glm/common.hpp>

namespace game {
namespace {

constexpr float kFallPush = -200.0f;  // extra downward force when horizontal motion is stopped mid-fall

}  // namespace

void Player::AddForceX(float x) { rig->AddForce({0.0f, 0.0f, static_cast<float>(mainDirection) * x}); }

void Player::AddForceY(float y) { rig->AddForce({0.0f, y, 0.0f}); }

void Player::EnableGravity() { rig->SetUseGravity(true); }

void Player::DisableGravity() { rig->SetUseGravity(false); }

// A new stop replaces the running one.
void Player::StopVelocity(float maxTimeValue) {
    StopTask(c);
    c = StartTask(HandleStopVelocity(maxTimeValue));
}

engine::Task Player::HandleStopVelocity(float maxTimeValue) {
    if (maxTimeValue <= 0.0f) {
        rig->SetVelocity(glm::vec3(0.0f));
        co_return;
    }
    for (StepEase ease{maxTimeValue}; ease.IsRunning(); ease.Next()) {
        rig->SetVelocity(glm::mix(rig->velocity(), glm::vec3(0.0f), ease.Factor()));
        co_await engine::NextFixedStep{};
    }
}

void Player::DisableStopVelocity() {
    StopTask(c);
    rig->SetVelocity(glm::vec3(0.0f));
}

// Stops the motion along the line and keeps the fall, hastening it.
void Player::DisableStopVelocityXZ() {
    StopTask(c);
    const float fall = rig->velocity().y;
    rig->SetVelocity({0.0f, fall, 0.0f});
    if (fall < 0.0f) rig->AddForce({0.0f, kFallPush, 0.0f});
}

// The fall starts from rest, unless the opponent is cornered.
void Player::DisableStopVelocityForFalling() {
    StopTask(c);
    if (!enemyScript->isCounterForce) rig->SetVelocity(glm::vec3(0.0f));
}

}  // namespace game
