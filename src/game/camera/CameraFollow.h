#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine

namespace game {

class Player;

// The orthographic match camera. After its opening animation it keeps both fighters in
// frame: it follows their midpoint along the stage, zooms in when they are 4 or less apart
// and out when they part, rises with a jump and stops where its view reaches the stage
// ends. Every screen shape frames the fighters the same way: their feet a third of the way
// up the screen, above the on-screen controls, and wide enough to hold them whole; a
// narrow screen (4:3) widens the view instead of cutting them off. It carries the two
// screen-edge markers, just inside the view's edges, that the fighters measure their wall
// distances against. For close-ups and skill cinematics a fighter takes the camera over (`type`
// Static) and hands it back through `onceTime2`.
//
// What the scene provides (BuildMatchCameraRig in MatchCameraRig.h builds all of it):
// - a rig object (`parent`) whose child is the camera object; this component, an
//   engine::Camera and an engine::Animator sit on the camera object;
// - the Animator's controller starts in a state named "Opening" (it plays once; the camera
//   follows from the frame it passes 99 %);
// - child 0 of the camera object is the left screen-edge marker, child 1 the right one;
// - GameManager::Instance with `player` and `enemy` set before the first frame;
// - one engine::PostProcessVolume whose depth-of-field focus distance the opening holds.
//
// How a fighter takes the camera:
// - Close-up (a heavy hit, a knock-out): StartCloseUp, then HoldCloseUp once `isDoneStatic`
//   is set, and EndCloseUp to give the camera back (see "The close-up" below).
// - Skill cinematic: StartSkillCinematic, then the fighter moves the rig and sets the
//   camera's size and offset itself each frame; EndSkillCinematic gives the camera back.
// The follow and the hand-back never move the rig across the stage (its world x): close-up
// markers and the skill camera's follow node keep it on the fight line (x = 0), where the
// camera stands kMatchCameraDistance from the fighters and the depth of field is sharp.
//
// Split by concern: CameraFollow.cpp (set-up, opening, per-frame follow, depth of field,
// the view along the fight line), CameraFollowMoves.cpp (the zoom and the framing switch),
// CameraCloseUp.cpp (the close-up: the move to a fighter's marker and the hand-back).
class CameraFollow : public engine::Component {
public:
    enum class Type : int { Dynamic = 0, Static = 1 };

    // ---- Scene links (set up before the first frame) and tuning ----
    Type type = Type::Dynamic;
    engine::Transform* parent = nullptr;  // the rig
    engine::Transform* player1 = nullptr;  // the person's fighter
    engine::Transform* player2 = nullptr;  // the opponent
    engine::Transform* wallLeft = nullptr;   // screen-edge markers
    engine::Transform* wallRight = nullptr;
    // Marker distance from the camera's centre when zoomed in and when zoomed out, kept just
    // inside the view's edges for the screen's shape.
    float minWallX = 0.0f;
    float maxWallX = 0.0f;
    // Zoomed-in and zoomed-out sizes on a wide screen; a narrower one widens both so that
    // the fighters still fit side by side (ZoomedSize).
    float minSizeOrthographic = 2.6f;
    float maxSizeOrthographic = 3.3f;
    float firstZCamera = 0.0f;  // the camera's local z at set-up; every zoom keeps it

    // ---- Handshake with the fighters ----
    bool isLimitCamera = false;  // the rig stands at a stage end
    bool onceTime2 = false;      // request: hand the camera back from Static to Dynamic
    bool isAnimationSkill = false;  // the fixed view was a skill cinematic
    bool isDeath = false;           // a knock-out holds the camera for the rest of the round
    float focusDistanceDOF = 0.0f;  // the scene's depth-of-field focus distance at set-up
    bool isDoneStatic = false;      // the move to a fixed view has finished

    // The orthographic camera this component drives (fighters set its size in close-ups).
    engine::Camera* camera() const { return cam; }

    // The size of the zoomed-in or zoomed-out view on this screen, and the camera's height
    // above the rig that puts the fighters' ground line where the framing wants it.
    float ZoomedSize(bool isZoomInValue) const;
    static float LiftFor(float size);
    // How far along the stage the rig may go: its view stops at the stage's ends.
    float StageEnd() const;
    // The camera is following the fight: the opening has played and no fighter holds it
    // (nor is taking it for a close-up).
    bool IsFollowing() const;
    // The stretch of the fight line (world z, smaller first) the camera shows now, from the
    // left edge of its view to the right; it follows the zoom and the screen's shape.
    glm::vec2 ViewAlongFightLine() const;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    // Zooms to minSizeOrthographic (in) or maxSizeOrthographic (out), easing the size and the
    // camera's local offset once per physics step. Started through StartZoom only.
    engine::Task HandleOrthographicSize(bool isZoomInValue);
    // Eases the rig over 0.5 s to the ground framing (0) or the air framing (1). Started
    // through StartSwitch only.
    engine::Task HandleSwitchCamera(int switchType);
    // ---- The close-up (CameraCloseUp.cpp) ----
    // A fighter frames a heavy hit or a knock-out close, on one of its own markers:
    //     camera.StartCloseUp(attacker, idHeavyAttack);  // the 0.12 s move to the marker
    //     ... wait until camera.isDoneStatic ...
    //     camera.HoldCloseUp(attacker, idHeavyAttack);   // Static: the rig hangs on the marker
    //     ... the close-up plays; the fighter may set the camera's size ...
    //     camera.EndCloseUp();                           // the follow takes the camera back
    // For a knock-out set `isDeath` first and never call EndCloseUp: the camera stays.
    // From the start of the move until the hand-back the follow stands still, so no zoom or
    // framing switch of its own can pull the camera off the marker.
    void StartCloseUp(Player& player, int idHeavyAttack);
    void HoldCloseUp(Player& player, int idHeavyAttack);
    void EndCloseUp();
    // A main skill's cinematic: Static, with this component's own work and tasks stopped
    // (the rig stays active, so the camera still draws), `isAnimationSkill` set and the
    // markers left in the world. The end starts the follow again, which hands the camera
    // back over 1.2 s and zooms by the fighters' distance.
    void StartSkillCinematic();
    void EndSkillCinematic();
    // The screen-edge markers at the zoomed-out spacing, left in the world where they are,
    // so a close-up or a cinematic does not carry them along (StartCloseUp does this).
    void DetachMarkers();
    // The move to a fixed view: eases the rig over 0.12 s onto `player`'s marker
    // "PositionHeavy<id + 1>_<dir>", then sets isDoneStatic. It first stops the camera's own
    // zoom, framing switch and hand-back, which would otherwise keep pulling the view back.
    engine::Task HandleDynamicToStatic(Player& player, int idHeavyAttack);
    // The hand-back: turns the rig to the match view over 0.1 s (1.2 s after a skill
    // cinematic) and zooms by the fighters' distance. Started by OnFrame.
    engine::Task HandleStaticToDynamic();

private:
    static constexpr float kCloseDistance = 4.0f;  // fighters this near or nearer get the zoomed-in view

    // Per-frame steps (CameraFollow.cpp).
    bool HasSceneParts() const;
    bool IsPlayingOpening() const;
    void PlaceMarkers();
    void ArmZoomInAfterJump();
    // Zooms in once the fighters come within kCloseDistance and out once they part; after a
    // skill cinematic it zooms by the distance whatever the armed requests say.
    void ZoomByDistance(bool isAfterSkill);
    void FrameFighters();
    void FrameTowards(int switchType, float height, float z);
    void RiseWithJump(float z);
    void ZoomOutForJump();
    void UpdateMarkerSpacing();
    float ScreenAspect() const;
    void KeepInsideStage();

    void StartZoom(bool isZoomInValue);
    void StartSwitch(int switchType);

    bool IsJumping(const Player& fighter) const;
    bool IsGrounded(const Player& fighter) const;
    float GroundHeight() const;
    float AirHeight() const;
    float MidpointZ() const;

    engine::Animator* animator = nullptr;  // the camera's own controller; plays "Opening"
    engine::Camera* cam = nullptr;
    Player* playerScript1 = nullptr;
    Player* playerScript2 = nullptr;
    bool isMaxDistance2Player = false;  // the fighters are 9.45 or more apart
    float tempSize = 0.0f;              // the size the markers were last placed for
    float tempAspect = 0.0f;            // ... and the screen shape
    bool isZoomedIn = false;            // the last zoom started went in
    float distancePlayers = 0.0f;
    bool isZoomIn = true;  // armed zoom requests
    bool isZoomOut = true;
    bool isHandldeJump = false;  // armed: zoom out when a fighter jumps
    bool onceTime1 = false;      // armed: zoom back in after a jump
    glm::vec3 positionTarget{0.0f};  // targets of the moves to and from a fixed view
    glm::vec3 eulerAngleTarget{0.0f};
    glm::vec3 target{0.0f};  // target of the per-frame follow
    bool isOpening = true;
    bool onceTimeHandleCamera1 = true;  // armed switches to ground and to air framing
    bool onceTimeHandleCamera2 = true;
    bool isDoneSwitchCamera = false;
    engine::TaskHandle c1;  // the running framing switch
    engine::TaskHandle c;   // the running zoom
    engine::TaskHandle handBack;  // the running HandleStaticToDynamic
    engine::TaskHandle closeUpMove;  // the running HandleDynamicToStatic started by StartCloseUp
    bool isMovingToCloseUp = false;  // HandleDynamicToStatic is under way: the follow waits
};

}  // namespace game
