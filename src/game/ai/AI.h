#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class Player;
struct ComboScript;
struct OpponentTuning;

// The computer opponent. It sits beside every fighter's Player and is enabled only on the
// computer's fighter; while enabled it drives the fighter through the same request and hold
// flags that the person's controls set, never the fighter's body or animation.
//
// Each frame it runs one state of a small machine (stand, walk in, back off, charge, attack).
// An attack presses a ground combo when close, then starts one of the combo scripts of
// assets/ai/opponent.json (AIComboScripts.cpp): frame tasks that watch the fighter's
// animation and cue the dash, the teleport and the two skills at their moments. The level decides whether the machine runs
// at all, how often an attack comes from a distance, and how far each script goes.
//
// Set-up order: the templates carry this component disabled, and only the fighter's own
// set-up enables it, after which it assigns `level` in that same hook. The engine gives a
// component its first-frame hook only once it is enabled, and never from inside another
// component's hook, so this set-up always sees the level the mode gave.
class AI : public engine::Component {
public:
    enum class Status : std::int32_t { Idle = 0, MoveForward = 1, MoveBack = 2, Jumping = 3, Attack = 4, Defense = 5 };
    enum class AttackStatus : std::int32_t { Start = 0, Playing = 1, End = 2 };
    enum class DistanceAttack : std::int32_t { Close = 0, Far = 1 };
    enum class Level : std::int32_t { Disable = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4 };

    // ---- Links, set before the first frame ----
    Player* player = nullptr;  // the fighter this drives, on the same object
    Player* enemy = nullptr;
    engine::Transform* enemyTransform = nullptr;
    engine::Transform* myTransform = nullptr;
    engine::Animator* animator = nullptr;  // the fighter's

    // ---- The decision loop ----
    Level level = Level::VeryHard;  // the fighter sets it from the mode before the first frame
    Status status = Status::Idle;
    float time = 0.0f;  // game seconds in the current state
    float maxTimeIdle = 0.0f;
    float maxTimeMoveForward = 0.0f;
    float maxTimeMoveBack = 0.0f;
    DistanceAttack distanceAttack = DistanceAttack::Close;
    AttackStatus attackStatus = AttackStatus::End;
    int maxCountFromFar = 0;  // close attacks at least between two attacks from afar
    float distance = 0.0f;    // between the fighters along the fight line
    bool onceTime1 = false;   // armed: the one early decision of a stand or a walk is due
    float time2 = 0.0f;       // poll timer of the end-of-attack test
    int typeComboGround = 0;  // 0: the next close attack opens with ground combo 1, 1: combo 2
    int typeComboAir = 0;     // 0: the next air press is air combo 1, 1: combo 2
    bool onceTimeHandleAttackFromFar = false;  // armed: one step of countFromFar is due
    int countFromFar = 10;  // starts high, so the first approach from afar always attacks
    int randomTypeAttack = 0;  // close types first, then those from afar (assets/ai/opponent.json)
    bool onceTimeFlyFast1 = false;  // one-shot permissions of the current attack's cues
    bool onceTimeFlyFast2 = false;
    bool onceTimeComboAir = false;  // a dash was cued: press the air combo once it flies
    bool onceTimeTeleport = false;
    bool onceTimeForTypeAttackFrom2 = true;  // armed: the attack's script is still to start
    std::vector<int> countRandomTypeAttack;  // per attack type, its next script in rotation
    engine::TaskHandle c;  // the combo script started last ...
    const ComboScript* comboScript = nullptr;  // ... and which one it is

    void OnFirstFrame() override;
    void OnFrame() override;

    // A combo script of the tuning, returned unstarted, bound to this AI (AIComboScripts.cpp).
    // Only the loop starts them, one per attack.
    engine::Task HandleComboScript(const ComboScript& script);

private:
    // The states of the loop (AI.cpp).
    void HandleIdle();
    void HandleWalk(bool isTowardOpponent);
    void HandleDefense();
    void HandleAttack();
    void HandleAttackStart();
    void HandleAttackPlaying();
    void HandleAttackEnd();
    void HandleAttackFromFar();
    void StartAttack(DistanceAttack kind);
    void StartComboScript();
    bool IsAttackOver() const;

    // The fighter's controls, pressed and let go as a person's buttons are.
    void PressWalk(bool isTowardOpponent);
    void PressEnergy();
    void ReleaseEnergy();
    void PressJump();
    void ReleaseJump();
    void ReleaseWalk();

    static const OpponentTuning& Tuning();
    static float DrawDuration();
    static bool TossCoin();  // true on 0
    bool IsAnyEnergyAtMost(float value) const;
    bool AreAllEnergiesAtLeast(float value) const;

    // What the scripts watch and cue (AIComboScripts.cpp).
    bool IsInState(std::string_view name) const;
    bool IsOnGround() const;
    float Progress() const;
    bool StopsAfterStage(int stage) const;  // the level gate at the end of a stage
    engine::Task WaitForState(std::string_view first, std::string_view second = {});
    engine::Task WaitForProgressAbove(float progress);
    engine::Task WaitForGround();
    engine::Task WaitForSubSkillToClear();
    engine::Task FollowSubSkillIntoPlay();
    void CueFlyFast(bool& permission);
    void CueTeleport();
    void CueForcedTeleport();
    void CueSubSkill();
    void CueMainSkill();
};

}  // namespace game
