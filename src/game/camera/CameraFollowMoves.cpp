#include "game/camera/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/fighter/Player.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace game {
namespace {

constexpr float kZoomInRate = 0.15f;
constexpr float kZoomOutRate = 0.1f;
constexpr float kLimitSlide = 0.8f;    // zoomed in at a stage end, the camera slides toward the fighters
constexpr float kSwitchSeconds = 0.5f;
constexpr float kToStaticSeconds = 0.12f;
constexpr float kHandBackSeconds = 0.1f;
constexpr float kHandBackAfterSkillSeconds = 1.2f;
const glm::vec3 kMatchViewAngles{7.0f, 270.0f, 0.0f};

// The moves below run once at their start and then once after each physics step, for
// t = 0, step, 2 steps ... up to their duration. Counting whole steps lets the last one
// land exactly on the target, where summing 0.02 s in floats can stop one step short.
int PhysicsStepsIn(float seconds) { return static_cast<int>(std::lround(seconds / engine::Time::FixedStep())); }

glm::quat RotationOf(const glm::vec3& eulerDegrees) { return glm::quat(glm::radians(eulerDegrees)); }

}  // namespace

engine::Task CameraFollow::HandleOrthographicSize(bool isZoomInValue) {
    const float targetSize = ZoomedSize(isZoomInValue);
    const float rate = isZoomInValue ? kZoomInRate : kZoomOutRate;
    float x = 0.0f;
    if (isZoomInValue && isLimitCamera)
        x = player1->position().z + player2->position().z >= 0.0f ? kLimitSlide : -kLimitSlide;
    const glm::vec3 targetPosition{x, LiftFor(targetSize), firstZCamera};
    engine::Transform& camera = transform();
    while (cam->orthographicSize != targetSize) {
        cam->orthographicSize += (targetSize - cam->orthographicSize) * rate;
        camera.SetLocalPosition(camera.localPosition() + (targetPosition - camera.localPosition()) * rate);
        co_await engine::NextFixedStep{};
    }
}

engine::Task CameraFollow::HandleSwitchCamera(int switchType) {
    isDoneSwitchCamera = false;
    const int steps = PhysicsStepsIn(kSwitchSeconds);
    for (int step = 0; step <= steps; ++step) {
        const glm::vec3 rig = parent->position();
        const glm::vec3 goal{rig.x, switchType == 0 ? GroundHeight() : AirHeight(),
                             isMaxDistance2Player ? rig.z : MidpointZ()};
        parent->SetPosition(rig + (goal - rig) * (static_cast<float>(step) / static_cast<float>(steps)));
        co_await engine::NextFixedStep{};
    }
    isDoneSwitchCamera = true;
}

engine::Task CameraFollow::HandleDynamicToStatic(Player& player, int idHeavyAttack) {
    // The fighter owns the camera from now on; the follow's own moves must not pull it back.
    StopTask(c);
    StopTask(c1);
    StopTask(handBack);
    isDoneStatic = false;

    const std::string markerName =
        "PositionHeavy" + std::to_string(idHeavyAttack + 1) + "_" + std::to_string(player.mainDirection);
    if (const engine::Transform* marker = player.transform().Find(markerName)) {
        positionTarget = marker->position();
        eulerAngleTarget = marker->eulerAngles();
    } else {
        // A template without the marker still gets its close-up finished, in place, so the
        // fighter waiting for isDoneStatic goes on.
        engine::Log::Error("fighter " + player.gameObject().path() + " has no close-up marker \"" + markerName + "\"");
        positionTarget = parent->position();
        eulerAngleTarget = parent->eulerAngles();
    }

    const glm::quat rotationTarget = RotationOf(eulerAngleTarget);
    const int steps = PhysicsStepsIn(kToStaticSeconds);
    for (int step = 0; step <= steps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        const glm::vec3 rig = parent->position();
        parent->SetPosition(rig + (positionTarget - rig) * share);
        parent->SetRotation(glm::slerp(parent->rotation(), rotationTarget, share));
        co_await engine::NextFixedStep{};
    }
    isDoneStatic = true;
}

engine::Task CameraFollow::HandleStaticToDynamic() {
    const float seconds = isAnimationSkill ? kHandBackAfterSkillSeconds : kHandBackSeconds;
    eulerAngleTarget = kMatchViewAngles;
    const bool isAfterSkill = isAnimationSkill;
    isAnimationSkill = false;
    ZoomByDistance(isAfterSkill);

    const glm::quat rotationTarget = RotationOf(eulerAngleTarget);
    const int steps = PhysicsStepsIn(seconds);
    for (int step = 0; step <= steps; ++step) {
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
            const float share = static_cast<float>(step) / static_cast<float>(steps);
            parent->SetPosition(rig + (positionTarget - rig) * share);
            parent->SetRotation(glm::slerp(parent->rotation(), rotationTarget, share));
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
