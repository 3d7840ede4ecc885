#include "game/camera/CameraFollow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Screen.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <string>

namespace game {
namespace {

constexpr const char* kOpeningState = "Opening";
constexpr float kOpeningEnd = 0.99f;        // normalised time of "Opening" after which the follow starts
constexpr float kFarDistance = 9.45f;       // from here on the rig stops following along the stage
constexpr float kFollowShare = 0.2f;        // of the way to the framing target, per frame
constexpr float kGroundFraming = 1.9f;      // the rig stands this far above the fighters' mean height
// The framing: the ground line sits this far up the screen, above the on-screen controls.
constexpr float kGroundOnScreen = 0.31f;
// Half the view's width must hold two fighters this far apart, whole and with a margin:
// 9.45 apart (where the rig stops following) zoomed out, 4 apart zoomed in.
constexpr float kZoomedOutHalfWidth = 5.8f;
constexpr float kZoomedInHalfWidth = 3.4f;
constexpr float kMarkerInset = 0.2f;  // the screen-edge markers stand this far inside the view
// The view's edge stops here along the stage, a little past the walls, where the stages'
// scenery still runs on.
constexpr float kViewEnd = 18.7f;

}  // namespace

void CameraFollow::OnFirstFrame() {
    animator = gameObject().GetComponent<engine::Animator>();
    parent = transform().parent();
    cam = gameObject().GetComponent<engine::Camera>();
    if (transform().childCount() >= 2) {
        wallLeft = transform().GetChild(0);
        wallRight = transform().GetChild(1);
    }
    if (const GameManager* match = GameManager::Instance) {
        playerScript1 = match->player;
        playerScript2 = match->enemy;
        if (playerScript1) player1 = &playerScript1->transform();
        if (playerScript2) player2 = &playerScript2->transform();
    }
    firstZCamera = transform().localPosition().z;
    UpdateMarkerSpacing();
    if (const engine::PostProcessVolume* volume = engine::PostProcessVolume::First())
        focusDistanceDOF = volume->depthOfField.focusDistance;

    if (!HasSceneParts()) {
        SetEnabled(false);
        return;
    }
    if (!IsPlayingOpening()) {
        engine::Log::Error("match camera " + gameObject().path() +
                           " is not playing an \"Opening\" animation; it follows the fighters at once");
        isOpening = false;
    }
}

// The camera cannot work without its rig, markers and fighters; say which are missing
// instead of failing on them frame after frame.
bool CameraFollow::HasSceneParts() const {
    std::string missing;
    const auto need = [&missing](bool present, const char* what) {
        if (!present) missing += missing.empty() ? what : std::string(", ") + what;
    };
    need(parent, "a parent rig");
    need(cam, "a Camera");
    need(wallLeft && wallRight, "two marker children");
    need(player1 && player2, "both fighters in GameManager::Instance");
    if (missing.empty()) return true;
    engine::Log::Error("match camera " + gameObject().path() + " is missing " + missing + "; it stays where it is");
    return false;
}

bool CameraFollow::IsPlayingOpening() const {
    return animator && animator->enabled() && animator->currentStateName() == kOpeningState;
}

void CameraFollow::OnFrame() {
    if (IsPlayingOpening()) {
        if (animator->normalisedTime() > kOpeningEnd) {
            animator->SetEnabled(false);
            isOpening = false;
        }
        return;
    }
    if (isOpening) return;

    if (isDeath) {
        // The rig hangs under the knock-out marker once the fighter has attached it there.
        if (isDoneStatic && parent->parent()) parent->SetLocalPosition(glm::vec3(0.0f));
        return;
    }
    if (type == Type::Static) {
        if (onceTime2) {
            StopTask(handBack);
            handBack = StartTask(HandleStaticToDynamic());
            onceTime2 = false;
        }
        return;
    }
    if (isMovingToCloseUp) return;

    PlaceMarkers();
    ZoomByDistance(false);
    FrameFighters();
    KeepInsideStage();
}

// Disabling stops every task of the camera, the move to a close-up among them.
void CameraFollow::OnDisable() { isMovingToCloseUp = false; }

bool CameraFollow::IsFollowing() const {
    return enabled() && !isOpening && type == Type::Dynamic && !isDeath && !isMovingToCloseUp;
}

glm::vec2 CameraFollow::ViewAlongFightLine() const {
    // The camera looks across the fight line, so its view's left and right edges cross the
    // line at the same depth as any point on it.
    const engine::CameraProjection projection(*cam);
    const float depth = projection.WorldToViewportPoint(parent->position() * glm::vec3(0.0f, 1.0f, 1.0f)).z;
    const float left = projection.ViewportToWorldPoint({0.0f, 0.5f, depth}).z;
    const float right = projection.ViewportToWorldPoint({1.0f, 0.5f, depth}).z;
    return {std::min(left, right), std::max(left, right)};
}

void CameraFollow::OnLateFrame() {
    if (!isOpening) return;
    if (engine::PostProcessVolume* volume = engine::PostProcessVolume::First())
        volume->depthOfField.focusDistance = focusDistanceDOF;
}

// The markers stand just inside the view's edges, so the fighters' walls follow the zoom
// and the screen's shape. A new shape also re-runs the zoom for its own sizes.
void CameraFollow::PlaceMarkers() {
    const float size = cam->orthographicSize;
    const float aspect = ScreenAspect();
    if (tempAspect != aspect) {
        if (tempAspect != 0.0f) StartZoom(isZoomedIn);
        UpdateMarkerSpacing();
        tempAspect = aspect;
        tempSize = -1.0f;
    }
    if (tempSize == size) return;
    const float x = size * aspect - kMarkerInset;
    glm::vec3 left = wallLeft->localPosition();
    glm::vec3 right = wallRight->localPosition();
    left.x = -x;
    right.x = x;
    wallLeft->SetLocalPosition(left);
    wallRight->SetLocalPosition(right);
    tempSize = size;
}

// After a jump zoomed out, the first grounded frame re-arms the zoom in.
void CameraFollow::ArmZoomInAfterJump() {
    if (isHandldeJump && onceTime1 && cam->orthographicSize != minSizeOrthographic) {
        isZoomIn = true;
        onceTime1 = false;
    }
}

void CameraFollow::ZoomByDistance(bool isAfterSkill) {
    distancePlayers = std::abs(player1->position().z - player2->position().z);
    if (distancePlayers <= kCloseDistance) {
        ArmZoomInAfterJump();
        // No zoom in while the person's fighter is in the air.
        if (IsJumping(*playerScript1)) isZoomIn = false;
        if (isAfterSkill || isZoomIn) {
            StartZoom(true);
            isZoomIn = false;
        }
        isZoomOut = true;
    } else {
        if (isAfterSkill || isZoomOut) {
            StartZoom(false);
            isZoomOut = false;
        }
        isZoomIn = true;
    }
}

void CameraFollow::FrameFighters() {
    const bool jumping = IsJumping(*playerScript1) || IsJumping(*playerScript2);
    const bool grounded1 = IsGrounded(*playerScript1);
    const bool grounded2 = IsGrounded(*playerScript2);
    const glm::vec3 rig = parent->position();

    if (std::abs(player1->position().z - player2->position().z) < kFarDistance) {
        isMaxDistance2Player = false;
        if (jumping) {
            RiseWithJump(MidpointZ());
        } else if (grounded1) {
            FrameTowards(0, GroundHeight(), MidpointZ());
            onceTimeHandleCamera2 = true;
            isHandldeJump = true;
        } else {
            FrameTowards(1, AirHeight(), MidpointZ());
            onceTimeHandleCamera1 = true;
            isHandldeJump = true;
        }
        return;
    }

    // Far apart: the rig keeps its place along the stage and only adjusts its height.
    isMaxDistance2Player = true;
    if (jumping) {
        RiseWithJump(rig.z);
        return;
    }
    if (grounded1 || grounded2) {
        FrameTowards(0, GroundHeight(), rig.z);
        onceTimeHandleCamera2 = true;
    }
    if (grounded1 && grounded2) {
        isHandldeJump = true;
    } else {
        FrameTowards(1, AirHeight(), rig.z);
        onceTimeHandleCamera1 = true;
        isHandldeJump = true;
    }
}

// Starts the framing switch the first time a framing is wanted, then follows 20 % of the
// way each frame once the switch has settled.
void CameraFollow::FrameTowards(int switchType, float height, float z) {
    bool& armed = switchType == 0 ? onceTimeHandleCamera1 : onceTimeHandleCamera2;
    if (armed) {
        StartSwitch(switchType);
        armed = false;
    }
    if (!isDoneSwitchCamera) return;
    const glm::vec3 rig = parent->position();
    target = {rig.x, height, z};
    parent->SetPosition(rig + (target - rig) * kFollowShare);
}

// A jump zooms out and the view follows the fighters' height up and down, so the jumper's
// head stays in view at the top of the jump.
void CameraFollow::RiseWithJump(float z) {
    const glm::vec3 rig = parent->position();
    target = {rig.x, GroundHeight(), z};
    parent->SetPosition(rig + (target - rig) * kFollowShare);
    ZoomOutForJump();
}

void CameraFollow::ZoomOutForJump() {
    if (!isHandldeJump) return;
    StartZoom(false);
    isHandldeJump = false;
    onceTime1 = true;
}

void CameraFollow::KeepInsideStage() {
    const float end = StageEnd();
    glm::vec3 rig = parent->position();
    if (rig.z >= end) {
        rig.z = end;
        isLimitCamera = true;
    }
    if (rig.z <= -end) {
        rig.z = -end;
        isLimitCamera = true;
    }
    if (rig.z > -end && rig.z < end) isLimitCamera = false;
    if (isLimitCamera) parent->SetPosition(rig);
}

float CameraFollow::StageEnd() const {
    const float halfWidth = (cam ? cam->orthographicSize : maxSizeOrthographic) * ScreenAspect();
    return std::max(0.0f, kViewEnd - halfWidth);
}

float CameraFollow::ScreenAspect() const { return cam ? cam->aspect() : engine::Screen::Aspect(); }

float CameraFollow::ZoomedSize(bool isZoomInValue) const {
    const float size = isZoomInValue ? minSizeOrthographic : maxSizeOrthographic;
    const float halfWidth = isZoomInValue ? kZoomedInHalfWidth : kZoomedOutHalfWidth;
    return std::max(size, halfWidth / ScreenAspect());
}

float CameraFollow::LiftFor(float size) { return size * (1.0f - 2.0f * kGroundOnScreen) - kGroundFraming; }

// The markers' spacing at either zoom, for the screen's shape as it is now.
void CameraFollow::UpdateMarkerSpacing() {
    const float aspect = ScreenAspect();
    minWallX = ZoomedSize(true) * aspect - kMarkerInset;
    maxWallX = ZoomedSize(false) * aspect - kMarkerInset;
}

void CameraFollow::StartZoom(bool isZoomInValue) {
    StopTask(c);
    isZoomedIn = isZoomInValue;
    c = StartTask(HandleOrthographicSize(isZoomInValue));
}

void CameraFollow::StartSwitch(int switchType) {
    StopTask(c1);
    c1 = StartTask(HandleSwitchCamera(switchType));
}

bool CameraFollow::IsJumping(const Player& fighter) const {
    return fighter.isJumpUp || fighter.isJumpBack || fighter.isJumpForward;
}

bool CameraFollow::IsGrounded(const Player& fighter) const {
    return fighter.animator && fighter.animator->GetBool("IsGround");
}

float CameraFollow::GroundHeight() const {
    return (player1->position().y + player2->position().y) / 2.0f + kGroundFraming;
}

float CameraFollow::AirHeight() const {
    return (player1->position().y + player2->position().y) / 2.0f + 2.2f - 0.7f;
}

float CameraFollow::MidpointZ() const { return (player1->position().z + player2->position().z) / 2.0f; }

}  // namespace game
