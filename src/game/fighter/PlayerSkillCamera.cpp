#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/content/characters/FighterRig.h"
#include "game/match/GameManager.h"
#include "game/sound/MusicPlayer.h"
#include "game/sound/SoundGameplayManager.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace game {
namespace {

// Game seconds over which the camera eases from the match view onto the skill clip's
// camera, so the cinematic begins as a move, not a cut.
constexpr double kBlendIn = 0.35;

// The way a node looks, as seen in the world: the directions its forward and up axes point
// to, mirrors included. A fighter facing -1 is mirrored, so its skill camera's view is the
// mirror image of the same clip played facing +1.
glm::quat ViewRotation(const engine::Transform& node) {
    const glm::mat3 axes(node.localToWorld());
    return glm::quatLookAtLH(glm::normalize(axes[2]), glm::normalize(axes[1]));
}

bool IsMainSkillState(const std::string& state) { return state == "SkillMain1" || state == "SkillMainAir1"; }

float Smooth(double t) {
    const float x = glm::clamp(static_cast<float>(t), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

// Both fighters freeze; the opponent stops dead in the air or on the ground, its motion
// kept for when its time runs again.
void Player::StartTimeStop() {
    mainSkillHold = MainSkillHold::TimeStop;
    isDisableAll = true;
    enemyScript->isDisableAll = true;
    enemyScript->animator->SetSpeed(0.0f);
    dataSavingVelocity = enemyScript->rig->velocity();
    enemyScript->DisableStopVelocity();
    enemyScript->rig->SetUseGravity(false);
}

void Player::EndTimeStop() { ReleaseTimeStop(true); }

// The opponent frozen by the asking is held until the skill's clip ends its time stop. A
// skill cut short before that (a blow, a shot let fly again as the camera comes back, a
// knock-out) lets the opponent go, and both fighters' time runs again: otherwise each would
// stand frozen for the rest of the round.
void Player::ReleaseOpponentIfMainSkillCutShort() {
    if (mainSkillHold == MainSkillHold::None || animator->GetBool("MainSkill1") ||
        IsMainSkillState(animator->currentStateName()))
        return;
    if (mainSkillHold == MainSkillHold::TimeStop) {
        EndTimeStop();
        return;
    }
    mainSkillHold = MainSkillHold::None;
    enemyScript->isDisableAll = false;
}

// From the air the opponent hangs on a moment longer: its gravity stays off until its own
// reaction to the shot turns it on, or, should the shot miss, until the shot is gone.
void Player::EndTimeStopForMainSkillAir() {
    ReleaseTimeStop(false);
    enemyScript->StartTask(enemyScript->HangUntilShotIsGone(lastMainSkillShot));
}

// A shot that hits has turned gravity on already; one that misses would leave this fighter
// floating off for ever. A fighter held again meanwhile is let go by whatever holds it.
engine::Task Player::HangUntilShotIsGone(engine::WeakRef<engine::GameObject> shot) {
    while (shot) co_await engine::NextFrame{};
    if (!isDisableAll && !rig->useGravity()) EnableGravity();
}

void Player::ReleaseTimeStop(bool turnGravityOn) {
    mainSkillHold = MainSkillHold::None;
    isDisableAll = false;
    enemyScript->isDisableAll = false;
    enemyScript->animator->SetSpeed(1.0f);
    if (turnGravityOn) enemyScript->rig->SetUseGravity(true);
    enemyScript->rig->SetVelocity(dataSavingVelocity);
}

// The main skill's clip takes the camera, stops the opponent's time, darkens the stage and
// holds every skill shot in flight where it is.
void Player::CameraAnimationSkillStart() {
    isStopFollowCamera = false;
    if (circleEffect)
        circleEffect->SetLocalScale({firstScaleCircleEffect.x, firstScaleCircleEffect.y,
                                     firstScaleCircleEffect.z * static_cast<float>(mainDirection)});
    if (cameraFollow) cameraFollow->StartSkillCinematic();
    StopTask(skillCameraTask);
    skillCameraTask = StartTask(HandleFollowSkillCamera());
    DisableStopVelocity();
    DisableGravity();
    StartTimeStop();
    if (GameManager* match = GameManager::Instance) {
        match->SetHighlightColorPowerForScene(0.0f);
        match->StopAllSkillGO();
    }
    if (MusicPlayer::Instance) MusicPlayer::Instance->SetDuck(MusicDuck::Cinematic, true);
    if (soundPlayer) soundPlayer->PlayArcaneSound();
}

void Player::CameraAnimationSkillEnd() {
    isStopFollowCamera = true;
    if (cameraFollow) cameraFollow->EndSkillCinematic();
    if (GameManager* match = GameManager::Instance) {
        match->SetHighlightColorPowerForScene(1.0f);
        match->PlayAllSkillGO();
    }
    if (MusicPlayer::Instance) MusicPlayer::Instance->SetDuck(MusicDuck::Cinematic, false);
}

// The camera's rig rides on the node the skill clip moves ("AnimationCameraSkill1"'s child
// 0), and the camera takes the size of the clip's reference camera below it.
engine::Task Player::HandleFollowSkillCamera() {
    engine::Transform* skillNode = transform().Find(FighterNodes::kCameraSkill);
    CameraFollow* camera = cameraFollow;
    if (!skillNode || skillNode->childCount() == 0 || !camera || !camera->parent || !camera->camera()) co_return;
    if (mainDirection == 1) {
        skillNode->SetLocalScale(glm::vec3(1.0f));
        skillNode->SetLocalEulerAngles(firstLocalEulerAngleAnimationCameraSkill1);
        skillNode->SetLocalPosition(firstLocalPositionAnimationCameraSkill1);
    } else {
        const glm::vec3 start = firstLocalEulerAngleAnimationCameraSkill1;
        skillNode->SetLocalScale({-1.0f, 1.0f, -1.0f});
        skillNode->SetLocalEulerAngles({-start.x, start.y + 180.0f, start.z});
    }
    const engine::Transform& follow = *skillNode->GetChild(0);
    const engine::Camera* reference =
        follow.childCount() > 0 ? follow.GetChild(0)->gameObject().GetComponent<engine::Camera>() : nullptr;

    // From wherever the match view stood: the rig, the camera's offset in it and its size.
    engine::Transform& rigNode = *camera->parent;
    engine::Transform& lens = camera->transform();
    engine::Camera& view = *camera->camera();
    const glm::vec3 fromPosition = rigNode.position();
    const glm::quat fromRotation = rigNode.rotation();
    const glm::vec3 fromOffset = lens.localPosition();
    const float fromSize = view.orthographicSize;
    const glm::vec3 offset{0.0f, 0.0f, camera->firstZCamera};  // the camera looks straight at the node
    for (double elapsed = 0.0; !isStopFollowCamera; elapsed += engine::Time::Delta()) {
        // A skill cut short before its clip gave it back (a knock-out) still returns the
        // camera; the opponent's time comes back with the hold (ReleaseOpponentIfMainSkillCutShort).
        if (!IsMainSkillState(animator->currentStateName())) {
            CameraAnimationSkillEnd();
            co_return;
        }
        const float blend = Smooth(elapsed / kBlendIn);
        rigNode.SetPosition(glm::mix(fromPosition, follow.position(), blend));
        rigNode.SetRotation(glm::slerp(fromRotation, ViewRotation(follow), blend));
        lens.SetLocalPosition(glm::mix(fromOffset, offset, blend));
        if (reference) view.orthographicSize = glm::mix(fromSize, reference->orthographicSize, blend);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
