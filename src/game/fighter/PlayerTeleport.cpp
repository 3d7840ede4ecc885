#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/characters/FighterRig.h"
#include "game/match/GameManager.h"

namespace game {
namespace {

// Real seconds: the world slows as the fighter vanishes, then stands still before it
// reappears behind the opponent.
constexpr double kSlowSeconds = 0.04;
constexpr double kStillSeconds = 0.2;
constexpr const char* kVanishState = "Teleport";
constexpr const char* kStrikeState = "Attack10";

void SetStageHighlight(float value) {
    if (GameManager::Instance) GameManager::Instance->SetHighlightColorPowerForScene(value);
}

}  // namespace

void Player::EventStartTeleport() { StartTask(HandleStartTeleport()); }

// The stage goes dark, skill shots in flight are disarmed, and the opponent stops where it
// is until the strike from behind has landed or missed.
engine::Task Player::HandleStartTeleport() {
    // Frozen by the opponent's main skill before the vanish took hold: holding the caster
    // still now would leave each waiting on the other for ever, so the teleport is called off.
    if (isDisableAll) {
        animator->Play(IsGrounded() ? "Idle" : "Falling");
        co_return;
    }
    SetStageHighlight(0.0f);
    if (GameManager::Instance) GameManager::Instance->DisableBoxCollierAllSkillGO();
    isPlayingTeleport = true;
    isTimeStop = true;
    isJumpUp = isJumpForward = isJumpBack = false;
    isTriggerAttackBox = false;
    enemyScript->animator->SetSpeed(0.0f);
    enemyScript->DisableAttackBox();
    DisableGravity();
    CreateFlashEffect();
    while (rig->velocity() != glm::vec3(0.0f)) {
        DisableStopVelocity();
        co_await engine::NextFrame{};
    }
    dataSavingVelocity = enemyScript->rig->velocity();
    enemyScript->DisableStopVelocity();
    enemyScript->rig->SetUseGravity(false);
}

// The clip hides the body; the teleport itself starts in the same frame's work.
void Player::InvisibleBody() {
    isTeleport = true;
    if (engine::Transform* body = transform().GetChild(1)) body->gameObject().SetActive(false);
}

void Player::VisibleBody() {
    if (engine::Transform* body = transform().GetChild(1)) body->gameObject().SetActive(true);
}

void Player::StartTeleportOnceVanished() {
    if (!isTeleport) return;
    isTeleport = false;
    StartTask(HandleTeleport());
}

engine::Task Player::HandleTeleport() {
    SlowForHitStop();
    co_await engine::WaitRealSeconds{kSlowSeconds};
    SetTimeScaleUnlessPaused(0.0f);
    co_await engine::WaitRealSeconds{kStillSeconds};

    RestoreMatchTimeScale();
    VisibleBody();
    if (const engine::Transform* behind = enemyTransform->Find(FighterNodes::kTeleport))
        transform().SetPosition(behind->position());
    ChangeMainDirection();
    enemyScript->ChangeMainDirection();
    CreateFlashEffect();
    animator->SetBool("StopTeleport", true);

    // The strike follows the vanish; a vanish cut short goes straight on to the release.
    while (animator->currentStateName() == kVanishState) co_await engine::NextFrame{};
    SetStageHighlight(1.0f);
    enemyScript->isFlyFast = false;
    while (isTimeStop) {
        enemyScript->DisableStopVelocity();
        enemyScript->rig->SetUseGravity(false);
        if (animator->currentStateName() != kStrikeState || isTriggerAttackBox) isTimeStop = false;
        co_await engine::NextFrame{};
    }

    enemyScript->animator->SetSpeed(1.0f);
    enemyScript->rig->SetUseGravity(true);
    enemyScript->rig->SetVelocity(dataSavingVelocity);
    isPlayingTeleport = false;
}

}  // namespace game
