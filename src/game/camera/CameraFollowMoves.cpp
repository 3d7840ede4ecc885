/*
 * Two tasks that ease the view a little on each physics step: one sets the camera's size and its
 * offset inside the rig, the other moves the rig itself. They write different transforms, so a
 * zoom and a framing switch can run together.
 */
#include "game/camera/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/fighter/Player.h"
#include "game/fighter/StepEase.h"

namespace game {
namespace {

constexpr float kZoomInRate = 0.15f;
constexpr float kZoomOutRate = 0.1f;
constexpr float kLimitSlide = 0.8f;  // zoomed in at a stage end, the camera slides toward the fighters
constexpr double kSwitchSeconds = 0.5;

}  // namespace

engine::Task CameraFollow::HandleOrthographicSize(bool isZoomInValue) {
    const float targetSize = ZoomedSize(isZoomInValue);
    const float rate = isZoomInValue ? kZoomInRate : kZoomOutRate;
    float x = 0.0f;
    // The summed z tells which half of the stage the fighters are in: z 5 and 7 give x 0.8, -5 and
    // -7 give -0.8.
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
    for (StepEase ease{kSwitchSeconds}; ease.IsRunning(); ease.Next()) {
        const glm::vec3 rig = parent->position();
        // The goal is worked out afresh on each step because the fighters keep moving; past the
        // maximum distance the rig holds its z.
        const glm::vec3 goal{rig.x, switchType == 0 ? GroundHeight() : AirHeight(),
                             isMaxDistance2Player ? rig.z : MidpointZ()};
        parent->SetPosition(rig + (goal - rig) * ease.Factor());
        co_await engine::NextFixedStep{};
    }
    isDoneSwitchCamera = true;
}

}  // namespace game
