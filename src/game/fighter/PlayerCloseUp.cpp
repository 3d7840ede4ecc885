#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/MatchCameraRig.h"
#include "game/fighter/StepEase.h"
#include "game/match/GameManager.h"

namespace game {
namespace {

constexpr float kHitStopScale = 0.05f;  // the match's time scale during a hit pause
constexpr float kCloseUpFocus = kMatchCameraDistance - 0.45f;  // the camera stands a little nearer in a close-up
constexpr double kSizeEase = 0.02;       // physics seconds the close-up's zoom takes
constexpr float kCloseUpSize = 2.1f;     // orthographic size a heavy or knock-out close-up ends at
constexpr float kHeavyStartSize = 2.5f;  // ... starting from this
constexpr float kLauncherStartSize = 2.3f;  // ... or this, for the launcher (heavy index 2)
constexpr int kLauncherIndex = 2;
constexpr int kKnockOutIndex = 4;        // the knock-out uses the fifth close-up marker
constexpr float kMainSkillStartSize = 2.3f;  // a main skill's victim: from close in ...
constexpr float kMainSkillEndSize = 2.5f;    // ... pulling back a little
constexpr double kKnockOutHold = 0.16;   // real seconds the knock-out close-up holds still
constexpr double kMainSkillView = 0.14;  // real seconds of a main skill's close-up

// The match camera, when it is there to take: a scene without one (or whose camera went
// away) plays its hits without close-ups.
CameraFollow* Usable(CameraFollow* camera) {
    if (!camera || !camera->isActiveAndEnabled() || !camera->parent || !camera->wallLeft || !camera->wallRight ||
        !camera->camera())
        return nullptr;
    return camera;
}

bool IsMatchPaused() {
    const GameManager* match = GameManager::Instance;
    return match && match->popupPauseGame && match->popupPauseGame->activeInHierarchy();
}

}  // namespace

// A hit pause, a teleport or a main skill never lifts the pause panel's stop: the sequence
// runs on in real time and the panel's own close resumes the match.
void Player::SetTimeScaleUnlessPaused(float scale) {
    if (!IsMatchPaused()) engine::Time::SetTimeScale(scale);
}

void Player::SlowForHitStop() { SetTimeScaleUnlessPaused(kHitStopScale); }

void Player::RestoreMatchTimeScale() {
    SetTimeScaleUnlessPaused(GameManager::Instance ? GameManager::Instance->timeScale : 1.0f);
}

void Player::SetCloseUpFocus(bool isCloseUp) {
    if (engine::PostProcessVolume* volume = engine::PostProcessVolume::First())
        volume->depthOfField.focusDistance = isCloseUp ? kCloseUpFocus : kMatchCameraDistance;
}

// Takes the camera from the follow onto one of `fighter`'s close-up markers: the camera
// moves there at full speed, so the move is seen, and the rig then hangs under the marker
// while the slow motion goes on.
engine::Task Player::HandleCloseUpStart(Player& fighter, int heavyIndex) {
    CameraFollow* camera = Usable(cameraFollow);
    if (!camera) co_return;
    SetTimeScaleUnlessPaused(1.0f);
    camera->StartCloseUp(fighter, heavyIndex);
    while (!camera->isDoneStatic && camera->isActiveAndEnabled()) co_await engine::NextFrame{};
    SetTimeScaleUnlessPaused(kHitStopScale);
    if (!camera->isDoneStatic) co_return;  // the camera went away meanwhile
    camera->HoldCloseUp(fighter, heavyIndex);
    // The marker frames the close-up: the camera looks straight at it, without the lift the
    // follow gives it to put the fighters' feet low on the screen (the hand-back's zoom
    // brings that back).
    camera->transform().SetLocalPosition({0.0f, 0.0f, camera->firstZCamera});
}

// Punches in on the attacker as its heavy blow lands.
engine::Task Player::HandleHeavyCloseUp(Player& attacker, int heavyIndex) {
    co_await HandleCloseUpStart(attacker, heavyIndex);
    co_await HandleCloseUpZoom(heavyIndex == kLauncherIndex ? kLauncherStartSize : kHeavyStartSize, kCloseUpSize);
}

// The first knock-out blow on this fighter holds the camera on it for the rest of the round,
// with the K.O. banner shown and still until the pause ends.
engine::Task Player::HandleKnockOutCloseUp() {
    onceTimeDeath = false;
    if (CameraFollow* camera = Usable(cameraFollow)) camera->isDeath = true;
    if (engine::Animator* banner = GameManager::Instance ? GameManager::Instance->statusEnding : nullptr) {
        banner->gameObject().SetActive(true);
        banner->SetSpeed(0.0f);
    }
    co_await HandleCloseUpStart(*this, kKnockOutIndex);
    co_await HandleCloseUpZoom(kCloseUpSize, kCloseUpSize);
    co_await engine::WaitRealSeconds{kKnockOutHold};
}

// A main skill's shot lands: a short look at its victim, then the camera goes back.
engine::Task Player::HandleMainSkillCloseUp() {
    co_await HandleCloseUpStart(*this, 0);
    co_await HandleCloseUpZoom(kMainSkillStartSize, kMainSkillEndSize);
    co_await engine::WaitRealSeconds{kMainSkillView};
    GiveCameraBack();
}

// The close-up's zoom: from `from` to `to` over kSizeEase of physics time, a step at a time.
engine::Task Player::HandleCloseUpZoom(float from, float to) {
    CameraFollow* camera = Usable(cameraFollow);
    if (!camera) co_return;
    for (StepEase ease{kSizeEase};;) {
        camera->camera()->orthographicSize = glm::mix(from, to, ease.Factor());
        ease.Next();
        if (!ease.IsRunning()) break;
        co_await engine::NextFixedStep{};
    }
}

void Player::GiveCameraBack() {
    if (CameraFollow* camera = Usable(cameraFollow)) camera->EndCloseUp();
}

void Player::EndKnockOutBannerHold() {
    if (engine::Animator* banner = GameManager::Instance ? GameManager::Instance->statusEnding : nullptr)
        banner->SetSpeed(1.0f);
}

void Player::EndHitPause() {
    EndKnockOutBannerHold();
    SetCloseUpFocus(false);
    if (!isDeath) GiveCameraBack();
    RestoreMatchTimeScale();
}

}  // namespace game
