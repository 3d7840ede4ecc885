#include "game/camera/CameraFollow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/characters/FighterRig.h"
#include "game/fighter/Player.h"
#include "game/fighter/StepEase.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace game {
namespace {

constexpr double kToStaticSeconds = 0.12;
constexpr double kHandBackSeconds = 0.1;
constexpr double kHandBackAfterSkillSeconds = 1.2;
const glm::vec3 kMatchViewAngles{7.0f, 270.0f, 0.0f};

glm::quat RotationOf(const glm::vec3& eulerDegrees) { return glm::quat(glm::radians(eulerDegrees)); }

// The rig leaves a close-up marker where the marker put it, but never with its scale: a
// fighter facing -1 is mirrored, and a mirrored rig would show the stage from behind.
void DetachRig(engine::Transform& rig) {
    rig.Detach();
    rig.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

void CameraFollow::StartCloseUp(Player& player, int idHeavyAttack) {
    DetachMarkers();
    StopTask(closeUpMove);
    closeUpMove = StartTask(HandleDynamicToStatic(player, idHeavyAttack));
}

void CameraFollow::HoldCloseUp(Player& player, int idHeavyAttack) {
    onceTime2 = false;
    type = Type::Static;
    isMovingToCloseUp = false;  // Static keeps the follow still from here on
    engine::Transform* marker = player.transform().Find(FighterNodes::Heavy(idHeavyAttack, player.mainDirection));
    if (!marker) return;  // HandleDynamicToStatic has named it; the rig stays where the move left it
    parent->SetParent(marker, false);
    parent->SetLocalPosition(glm::vec3(0.0f));
    parent->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CameraFollow::EndCloseUp() {
    DetachRig(*parent);
    onceTime2 = true;
}

void CameraFollow::StartSkillCinematic() {
    // A skill cast as the opening sweep ends cuts the sweep's last moment short; its clip
    // would otherwise go on setting the camera's size under the cinematic.
    if (IsPlayingOpening()) animator->SetEnabled(false);
    isOpening = false;
    type = Type::Static;
    SetEnabled(false);
    onceTime2 = false;
    isAnimationSkill = true;
    DetachMarkers();
    DetachRig(*parent);  // off a close-up marker it may still hang on
}

void CameraFollow::EndSkillCinematic() {
    SetEnabled(true);
    onceTime2 = true;
}

void CameraFollow::DetachMarkers() {
    for (engine::Transform* marker : {wallLeft, wallRight}) {
        glm::vec3 local = marker->localPosition();
        local.x = local.x < 0.0f ? -maxWallX : maxWallX;
        marker->SetLocalPosition(local);
        marker->Detach();
    }
}

engine::Task CameraFollow::HandleDynamicToStatic(Player& player, int idHeavyAttack) {
    // The fighter owns the camera from now on; the follow's own moves must not pull it back,
    // and the follow itself waits until the hand-back.
    StopTask(c);
    StopTask(c1);
    StopTask(handBack);
    isMovingToCloseUp = true;
    isDoneStatic = false;

    // The marker's turn is taken as it is: the markers look straight across the fight line,
    // where angles read back from a turn are ambiguous and could turn the rig half round.
    const std::string markerName = FighterNodes::Heavy(idHeavyAttack, player.mainDirection);
    glm::quat rotationTarget = parent->rotation();
    if (const engine::Transform* marker = player.transform().Find(markerName)) {
        positionTarget = marker->position();
        rotationTarget = marker->rotation();
    } else {
        // A template without the marker still gets its close-up finished, in place, so the
        // fighter waiting for isDoneStatic goes on.
        engine::Log::Error("fighter " + player.gameObject().path() + " has no close-up marker \"" + markerName + "\"");
        positionTarget = parent->position();
    }

    for (StepEase ease{kToStaticSeconds}; ease.IsRunning(); ease.Next()) {
        const glm::vec3 rig = parent->position();
        parent->SetPosition(rig + (positionTarget - rig) * ease.Factor());
        parent->SetRotation(glm::slerp(parent->rotation(), rotationTarget, ease.Factor()));
        co_await engine::NextFixedStep{};
    }
    isDoneStatic = true;
}

engine::Task CameraFollow::HandleStaticToDynamic() {
    isMovingToCloseUp = false;
    const double seconds = isAnimationSkill ? kHandBackAfterSkillSeconds : kHandBackSeconds;
    eulerAngleTarget = kMatchViewAngles;
    const bool isAfterSkill = isAnimationSkill;
    isAnimationSkill = false;
    ZoomByDistance(isAfterSkill);

    const glm::quat rotationTarget = RotationOf(eulerAngleTarget);
    for (StepEase ease{seconds}; ease.IsRunning(); ease.Next()) {
        if (!isDeath) {
            const bool bothGrounded = IsGrounded(*playerScript1) && IsGrounded(*playerScript2);
            const glm::vec3 rig = parent->position();
            positionTarget = {rig.x, bothGrounded ? GroundHeight() : AirHeight(), MidpointZ()};
            const float end = StageEnd();
            if (positionTarget.z >= end || positionTarget.z <= -end) {
                positionTarget.z = glm::clamp(positionTarget.z, -end, end);
                isLimitCamera = true;
            } else {
                isLimitCamera = false;
            }
            parent->SetPosition(rig + (positionTarget - rig) * ease.Factor());
            parent->SetRotation(glm::slerp(parent->rotation(), rotationTarget, ease.Factor()));
        }
        co_await engine::NextFixedStep{};
    }

    wallLeft->SetParent(&transform(), true);
    wallRight->SetParent(&transform(), true);
    tempSize = -1.0f;  // the next frame places the markers again
    onceTime1 = true;
    isZoomIn = true;
    isZoomOut = true;
    onceTimeHandleCamera1 = true;
    onceTimeHandleCamera2 = true;
    if (!isDeath) {
        onceTime2 = true;
        type = Type::Dynamic;
    }
}

}  // namespace game
