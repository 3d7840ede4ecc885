#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class GameObject;
class ParticleSystem;
class Prefab;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class AI;
class CameraFollow;
class GameManager;
class SoundGameplayManager;

// The fighter. Buttons, keys and the AI only set the public request and hold flags below;
// the fighter's own per-frame, per-physics-step and late-frame work turns them into
// animation parameters, body velocities, damage and effects.
//
// Geometry: fighters move along world z, y up. `mainDirection` is +1 for the fighter whose
// z is at most the opponent's (it faces +z) and -1 for the other.
//
// The class is split by concern: Player.cpp (the frame and physics-step skeletons and the
// freeze rules), PlayerSetup.cpp (what happens before the first frame), PlayerButtons.cpp
// (the on-screen controls), PlayerKeyboard.cpp (the keys), PlayerButtonRefresh.cpp (the
// special-move gauges on the person's controls), PlayerMovement.cpp (facing, walking, the
// walls and keeping the bodies apart), PlayerJump.cpp (jumping and landing),
// PlayerForces.cpp (the pushes and velocity stops that clips call),
// PlayerClipOperations.cpp (which clip event calls what), PlayerContacts.cpp (what the
// fighter does on physics reports), PlayerEffects.cpp (smoke, flashes, the charging aura
// and wall dust), PlayerEnergy.cpp (the gauges: charging, its hum, hit gains),
// PlayerSkills.cpp (which special move may start when, and the skill shots),
// PlayerFlyFast.cpp (the homing dash and its steering), PlayerTeleport.cpp (the vanish, the
// stopped world and the strike from behind), PlayerSkillCamera.cpp (the main skill's time
// stop and camera), PlayerCombat.cpp (the attack states, the attack controls, the chains
// and their counts), PlayerAttackBox.cpp (the attack box and what a fighter does as a strike
// or a skill shot reaches it), PlayerDamage.cpp (the damage and the hit pause, placement and
// knockback of a landed hit), PlayerCloseUp.cpp (the camera's close-ups and the hit pause's
// time scale), PlayerHud.cpp (the HP bars and the hit counter).
class Player : public engine::Component {
public:
    enum class Character : std::int32_t { Character1 = 0, Character2, Character3, Character4, Character5, Character6 };
    enum class Type : std::int32_t { Player = 0, Enemy = 1 };
    enum class TypeCombo : std::int32_t { Combo1 = 0, Combo2 = 1 };
    enum class StatusDetectBoxCollider : std::int32_t { Start = 0, End = 1 };
    enum class SpecialMove { SubSkill, MainSkill, FlyFast, Teleport };

    // ---- Identity and stats ----
    Character character = Character::Character1;  // template
    int idCharacter = 0;
    Type type = Type::Player;
    int hp = 100;
    int maxHp = 100;
    int attack = 25;
    int defense = 20;
    int skill = 25;
    int cp = 0;
    int score = 0;
    int damageAttack = 0;
    int damageSkill = 0;
    float percentDefense = 0.0f;  // share of an incoming hit that is taken
    int realDamage = 0;
    int realDamageSkill = 0;
    int tempHP = 0;          // the hp the HP bar last showed
    int idEnergyEffect = 0;  // template: index into the match's charging-effect lists
    bool isAI = false;

    // ---- Links ----
    engine::Transform* myTransform = nullptr;
    engine::Rigidbody* rig = nullptr;
    engine::Animator* animator = nullptr;
    engine::BoxCollider* bodyBox = nullptr;    // template
    engine::BoxCollider* attackBox = nullptr;  // template: trigger, a direct child of the root
    engine::Transform* enemyTransform = nullptr;
    Player* enemyScript = nullptr;
    engine::Transform* positionLookAtEnemy = nullptr;
    engine::Transform* positionFlyFastTarget = nullptr;
    engine::Transform* positionHitEffect = nullptr;  // template: child 0 hit sparks, child 1 wall hit
    engine::GameObject* hitEffect = nullptr;  // its children are the sparks a landed hit bursts
    engine::ParticleSystem* wallHitEffect = nullptr;
    engine::ParticleSystem* smokeTrail = nullptr;
    engine::ParticleSystem* smokeEffect = nullptr;
    engine::ParticleSystem* flashEffect = nullptr;
    engine::Transform* circleEffect = nullptr;  // grown from firstScaleCircleEffect by the main skill
    engine::ParticleSystem* magicFlash = nullptr;    // made on first use
    engine::ParticleSystem* energyEffect = nullptr;  // made on first use
    engine::GameObject* attack1Button = nullptr;
    engine::GameObject* attack2Button = nullptr;
    glm::vec3 firstLocalEulerAngleAnimationCameraSkill1{0.0f};
    glm::vec3 firstLocalPositionAnimationCameraSkill1{0.0f};
    glm::vec3 firstScaleCircleEffect{1.0f};
    glm::vec3 firstScaleEnergyEffect{1.0f};
    // The match's services, taken from GameManager::Instance before the first frame.
    CameraFollow* cameraFollow = nullptr;
    engine::Transform* wallLeft = nullptr;  // the stage's ends
    engine::Transform* wallRight = nullptr;
    SoundGameplayManager* soundPlayer = nullptr;

    // ---- Movement ----
    float speedMoveForward = 10.0f;
    float speedMoveBack = 4.0f;
    float speedJumpUp = 10.0f;
    float speedJumpFB = 10.0f;
    int mainDirection = 1;
    int tempMainDirection = 0;
    int direction = 1;  // +1 toward the opponent, -1 away, 0 standing
    bool isMove = false;
    bool isMoveForward = false;
    bool isMoveBack = false;
    bool isJumpUp = false;
    bool isJumpForward = false;  // toward +z
    bool isJumpBack = false;     // toward -z
    bool onceTimeJump = false;
    bool onceTimeVelocityZero = false;
    bool isCanDisableJump = false;
    bool isTouchBody = false;
    float distanceWallLeft = 0.0f;
    float distanceWallRight = 0.0f;
    bool isCounterForce = false;
    bool isForceStopMove = false;  // template
    engine::TaskHandle c;          // the running velocity stop
    glm::vec3 dataSavingVelocity{0.0f};

    // ---- Requests and held controls ----
    bool isPressD = false;
    bool onceTimePressUpD = false;
    bool isPressA = false;
    bool onceTimePressUpA = false;
    bool isPressW = false;
    bool isPressE = false;
    bool onceTimePressUpE = false;
    bool isHandleButtonAttack1 = false;
    bool isHandleButtonAttack2 = false;
    bool isSubSkill = false;
    bool isMainSkill = false;
    bool isFlyFastSkill = false;
    bool isHandleTeleport = false;
    bool isCombo1Ground = false;
    bool isCombo1Air = false;
    bool isCombo2Ground = false;
    bool isCombo2Air = false;
    bool isFlyFastForComboGround = false;

    // ---- Mirrors of the animation state ----
    bool isAnimationAttack = false;
    bool isAnimationDamaged = false;
    bool isAnimationDamaged1 = false;
    bool isAnimationDamaged2 = false;
    bool isAnimationDamaged3 = false;
    bool isAnimationDamaged6 = false;
    bool isAnimationDamaged7 = false;
    bool isAnimationDamaged8 = false;
    bool isAnimationSkill = false;
    bool isAttack1 = false, isAttack2 = false, isAttack3 = false, isAttack4 = false;
    bool isAttack7 = false, isAttack8 = false, isAttack9 = false, isAttack10 = false, isAttack11 = false;
    bool isAttack12 = false, isAttack13 = false, isAttack14 = false, isAttack15 = false;
    // Sound guards of the attack states, one per state above.
    bool onceTimeAttact1 = false, onceTimeAttact2 = false, onceTimeAttact3 = false, onceTimeAttact4 = false;
    bool onceTimeAttact7 = false, onceTimeAttact8 = false, onceTimeAttact9 = false, onceTimeAttact10 = false;
    bool onceTimeAttact11 = false, onceTimeAttact12 = false, onceTimeAttact13 = false, onceTimeAttact14 = false;
    bool onceTimeAttact15 = false;
    bool isHeavyAttack1 = false, isHeavyAttack2 = false, isHeavyAttack3 = false, isHeavyAttack4 = false;
    bool isHeavyAttack5 = false;
    bool onceTimeIdle = false;

    // ---- Combo state ----
    TypeCombo typeCombo = TypeCombo::Combo1;
    int countComboGround = 0;
    int countComboAir = 0;
    bool isCanUseButtonAttack = false;
    bool isStartCombo1 = false;
    bool isStartCombo2 = false;
    bool isDoneComboGround1 = false;
    bool isDoneComboAir1 = false;
    bool isDoneComboGround2 = false;
    bool isDoneComboAir2 = false;
    int countAttack7 = 0;  // frames spent in that air attack
    int countAttack8 = 0;
    int countAttack9 = 0;
    int countAttack11 = 0;
    int countAttack12 = 0;
    bool onceTimeForAI = false;
    bool isDetectBoxCollier = false;
    StatusDetectBoxCollider statusDetectBoxCollider = StatusDetectBoxCollider::Start;
    bool isTriggerAttackBox = false;

    // ---- Energy and special moves ----
    // A special move needs its gauge full. A charge adds its steps in floats, whose sum falls
    // a hair short of 100 on the step that fills it, so full counts from 99.999.
    static constexpr float kFullGauge = 100.0f;
    static bool IsGaugeFull(float gauge) { return gauge >= kFullGauge - 1e-3f; }
    float energyTeleport = 0.0f;  // gauges, 0 to 100
    float energyFlyFast = 0.0f;
    float energySubSkill = 0.0f;
    float energyMainSkill = 0.0f;
    // Last drawn gauge values; -1 so the first refresh always draws.
    float tempEnergyTeleport = -1.0f;
    float tempEnergyFlyFast = -1.0f;
    float tempEnergySubSkill = -1.0f;
    float tempEnergyMainSkill = -1.0f;
    bool onceTimeButton1 = false;
    bool onceTimeButton2 = false;
    bool onceTimeButton3 = false;
    bool onceTimeButton4 = false;
    bool isPlayingEnergy = false;
    engine::TaskHandle energySoundTask;  // the running fade of the charging hum
    bool onceTimeEnergy2 = false;  // armed: the hum is up, and the end of the charge fades it
    bool onceTimeFlyFast = false;
    bool isFlyFast = false;
    bool isPlayingFlyFastSkill = false;  // the dash came from the control or key, not a chain
    bool isAddForceForFlyFast = false;
    bool isLookAt = false;  // the dash steers at the opponent
    bool onceTimeLookAt = false;
    bool isDoneFirstLookAt = false;
    float timeLookAt = 0.0f;
    float maxTimeLookAt = 0.0f;
    glm::quat first{1.0f, 0.0f, 0.0f, 0.0f};   // child 0's turn as the aim began ...
    glm::quat target{1.0f, 0.0f, 0.0f, 0.0f};  // ... and the turn it eases to
    bool onceTimeStopMagicFlash = false;
    bool isTeleport = false;         // the body has vanished: the teleport itself starts
    bool isPlayingTeleport = false;  // from the vanish until the opponent is released
    bool isTimeStop = false;         // the teleport holds the opponent still
    engine::WeakRef<engine::GameObject> lastMainSkillShot;  // the main skill's shot fired last
    bool onceTimeSubSkillAir = false;
    bool onceTimeMainSkillAir = false;
    bool isStopFollowCamera = false;

    // ---- Damage and the end of a round ----
    int idDamage1 = 0;  // 0..2, next ground hit reaction
    int idDamage2 = 0;  // 0..1, last air hit reaction
    engine::TaskHandle c2;  // the running damage sequence
    engine::TaskHandle hpBarTask;
    bool isCountCombo = false;
    int countCombo = 0;  // hits landed in the current run
    bool isDeath = false;
    bool onceTimeDeath = true;
    bool isDisableAll = false;  // freezes this fighter's own per-frame work
    float lostHp = 0.0f;  // the value the lost-HP bar shows

    // The person's on-screen controls (PlayerButtons.cpp): they only set requests.
    void OnPointerDownMoveBack();
    void OnPointerUpMoveBack();
    void OnPointerDownMoveForward();
    void OnPointerUpMoveForward();
    void OnPointerDownEnergy();
    void OnPointerUpEnergy();
    void ButtonJump();
    void ButtonAttack1();
    void ButtonAttack2();
    void ButtonFlyFast();
    void ButtonTeleport();
    void ButtonSubSkill();
    void ButtonMainSkill();

    // Before the first frame (PlayerSetup.cpp).
    void OnFirstFrame() override;
    // The per-frame and per-physics-step skeletons (Player.cpp).
    void OnFrame() override;
    void OnFixedStep() override;

    // Physics reports, dispatched by the other object's tag (PlayerContacts.cpp).
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;
    void OnTriggerStay(engine::Collider& other) override;

    // Faces the opponent: +1 when this fighter's z is at most the opponent's.
    void ChangeMainDirection();
    // Draws the special-move gauges on the person's controls and shows the attack controls
    // (the opponent's fighter skips it; only here are full gauges held at exactly 100).
    void RefreshButtons();
    // After one body landed on the other: moves this fighter aside from `other` over 0.12 s
    // of physics steps, by the overlap of the two bodies (when on top or near a wall) and
    // 0.08 more.
    engine::Task HandleTouchBodyWhenJumpForward(Player& other, bool isTouchWall, bool isOnTop);

    // Operations the clips call (PlayerForces.cpp, PlayerJump.cpp); registered on the
    // animator before the first frame.
    void AddForceX(float x);  // along the facing
    void AddForceY(float y);
    void EnableGravity();
    void DisableGravity();
    void StopVelocity(float maxTimeValue);  // eases the velocity to zero over that many seconds
    void DisableStopVelocity();
    void DisableStopVelocityXZ();
    void DisableStopVelocityForFalling();
    void EventJump();  // slides the body box aside for the start of a jump

    // Effects (PlayerEffects.cpp). The magic flash and the charging aura are made from the
    // match's templates for idEnergyEffect the first time they play, then reused.
    void PlaySmokeTrail();
    void StopSmokeTrail();
    void CreateSmokeEffect();  // the landing smoke, left behind in the world
    void CreateFlashEffect();  // the teleport's flash, left behind, and its sound
    void CreateHitWall();      // dust and a thud where the back hits a wall
    void PlayMagicFlash();     // the glow gathering in the hands
    void StopMagicFlash();     // if it plays
    void PlayEnergyEffect();   // the charging aura; charging lasts while it plays
    void StopEnergyEffect();   // the charging aura, if it plays; charging ends with it
    void EventPlayArcaneSound();

    // Starts the fly-fast; `isSkill` marks one asked for by the control or the key rather
    // than by a combo (PlayerFlyFast.cpp).
    void StartFlyFast(bool isSkill);
    // The fly-fast's clip: the lift, the start of the steering, and the end (the dash eases
    // to a stop over 1 s and falls).
    void AddForceForFlyFast();
    void EnableLookAt();
    void DisableFlyFast();
    // After all per-frame work: the dash's aim and steering, or, once it has ended, the end
    // of its magic flash.
    void OnLateFrame() override;

    // The teleport's clip (PlayerTeleport.cpp): the start (the world holds its breath, the
    // opponent stops), the vanish, and the body shown again.
    void EventStartTeleport();
    void InvisibleBody();
    void VisibleBody();

    // The skill clips make their shots (PlayerSkills.cpp): one on the ground, three in the
    // air, the main skill's large one.
    void CreateSubSkill();
    void CreateSubSkillInAir();
    void CreateMainSkill();

    // The main skill (PlayerSkillCamera.cpp): the opponent's time stops and starts again
    // (the air version leaves its gravity off), and the camera follows the skill clip.
    void StartTimeStop();
    void EndTimeStop();
    void EndTimeStopForMainSkillAir();
    // Left hanging by a time stop from the air, this fighter falls again once `shot` is gone.
    engine::Task HangUntilShotIsGone(engine::WeakRef<engine::GameObject> shot);
    void CameraAnimationSkillStart();
    void CameraAnimationSkillEnd();

    // The attack box window, opened and closed by the strikes' clips (PlayerAttackBox.cpp);
    // a landed hit closes it too, so one window lands one hit.
    void EnableAttackBox();
    void DisableAttackBox();
    // Clears every queued attack and special-move request of the animator; the full form
    // also the two skills.
    void DisableAllAnimationAttackNotFull();
    void DisableAllAnimationAttackFull();

    // The hit sequences, run on the fighter that was hit (PlayerDamage.cpp), `isFlyFastHit`
    // saying whether the attacker was flying fast. A skill shot's damage is in
    // realDamageSkill.
    engine::Task HandleDamage(bool isFlyFastHit, Player& attacker);
    engine::Task HandleDamageSkill(bool isMainSkillShot, bool isForCombo);
    // The HP bar's run after a change of hp from `startValue` to `endValue` (PlayerHud.cpp):
    // the lost-HP bar lingers for 2 s and eases down over 0.5 s, and the opponent's hit
    // counter counts the run.
    engine::Task HandleHpBar(int startValue, int endValue);

    // How far the body box reaches along the fight line from the fighter's centre.
    float BodyHalfWidthAlongLine() const;

    // Derived from the stats: damageAttack, damageSkill, percentDefense, and hp at full.
    void SetDerivedStats();
    // cp, and this side's HUD: CP text, full HP bar, portrait and name.
    void ShowOnHud();
    // The AI component beside this fighter, if the template has one.
    AI* FindAI() const;

private:
    void RegisterClipOperations();
    void ResolveOwnLinks();
    void LinkOpponent(const GameManager& match);
    void SetAILevelAndStats();
    void ResolveEffects();

    void KnockOutUpkeep();
    void MirrorDamageAndSkillStates();

    // Attacks and chains (PlayerCombat.cpp).
    void TrackAttackStates();
    void ResetComboInIdle();
    void HandleAttackButtons();
    void HandleChainRequests();
    void HandleComboLaunch();
    void UpdateComboCount();
    int HeavyIndex() const;  // -1 unless a heavy attack is playing
    bool IsInAirAttack() const;
    bool IsInAttack(std::string_view state) const;  // by the attack flag of that state

    // Hits (PlayerAttackBox.cpp).
    void IgnoreOpponentsAttackBox();
    void DetectMeleeHit(engine::Collider& other);
    void DetectSkillHit(const engine::Contact& contact);
    void PlayHitSparks();
    void PlayGroundOrAirReaction();

    // Damage (PlayerDamage.cpp).
    static bool IsOpponentDisabledTraining();  // training against a standing opponent: nobody goes down
    void TakeDamage(int value);
    void PlaceInFrontOf(Player& attacker, bool isFlyFastHit);
    void KnockBack(Player& attacker, bool isFlyFastHit, int heavyIndex);
    void Push(glm::vec3 force);

    // Energy (PlayerEnergy.cpp).
    void HandleEnergyControl();  // the charge control held or let go
    void ChargeEnergy();         // each physics step, even frozen
    void GainHitEnergy(bool isAttacker, bool isSkillHit);
    void TurnEnergySoundUp();
    engine::Task HandleEnergySoundFade();
    engine::AudioSource* EnergySound() const;  // this side's charging hum

    // Special moves (PlayerSkills.cpp, PlayerFlyFast.cpp, PlayerTeleport.cpp).
    // The current state lets the move start and its gauge is full.
    bool CanStartSpecial(SpecialMove move) const;
    // Clears the request; true when it is set and the move may start.
    bool TakeRequest(bool& request, SpecialMove move);
    bool IsHeldByOpponentsTeleport() const;
    void HandleMainSkillRequest();
    void ReleaseOpponentIfMainSkillCutShort();
    void HandleSubSkillRequest();
    void HandleFlyFastRequest();
    void HandleTeleportRequest();
    void FaceOpponentOnEnteringAirSkills();
    engine::GameObject* CreateSkillShot(const engine::Prefab& shot, const engine::Transform& start, bool isForCombo,
                                        int damage);
    void SteerFlyFast();
    glm::quat AimAtOpponent() const;  // child 0's turn that lays the body along the dash
    void StartTeleportOnceVanished();
    engine::Task HandleStartTeleport();
    engine::Task HandleTeleport();
    engine::Task HandleFollowSkillCamera();
    void ReleaseTimeStop(bool turnGravityOn);

    // Close-ups and the hit pause (PlayerCloseUp.cpp).
    static void SetTimeScaleUnlessPaused(float scale);  // a pause panel that is open keeps its 0
    static void SlowForHitStop();
    static void RestoreMatchTimeScale();
    static void SetCloseUpFocus(bool isCloseUp);
    engine::Task HandleCloseUpStart(Player& fighter, int heavyIndex);
    engine::Task HandleHeavyCloseUp(Player& attacker, int heavyIndex);
    engine::Task HandleKnockOutCloseUp();
    engine::Task HandleMainSkillCloseUp();
    engine::Task HandleCloseUpZoom(float from, float to);
    void GiveCameraBack();
    void EndKnockOutBannerHold();
    void EndHitPause();

    // HP bars and the hit counter (PlayerHud.cpp).
    void RefreshHpBar();
    void DrawHpBar(float value);
    void DrawLostHpBar(float value);
    engine::GameObject* HitCounter() const;  // counts the hits on this fighter, on the attacker's side
    engine::Task HandleHitCounterPop(engine::Transform& count);

    // Keys (PlayerKeyboard.cpp).
    void ReadMainSkillKey();
    void ReadMovementKeys();
    void ReadAttackKeys();
    void ReadOpponentTestKeys();

    // Movement (PlayerMovement.cpp).
    bool IsGrounded() const;
    bool IsJumping() const;
    bool IsWalkBlocked() const;
    bool IsLevelWith(const Player& other) const;
    void MeasureWallDistances();
    void Walk(bool isPressed, bool& onceTimePressUp, int towardZ);
    void WalkOnGround();
    void ApplyWallStop();
    void ClampToWalls();
    void ClampToWallsUnlessThrown();
    void KeepInView();
    engine::Task HandleLimitsAfterEachStep();
    void StandStillWhileFrozen();
    void SeparateFromCounterForce();
    void ReboundFromJumpingOpponent();
    void CheckGroundWhileKinematic();
    void NudgeWhileTouchingBody();
    void PlaceAlongLine(engine::Transform& node, float z);

    // Jumping (PlayerJump.cpp).
    void RequestJump();
    void TakeOff();
    void PullDownWhileJumping();
    void Land();
    void ClearJumpInIdle();
    engine::Task HandleEnableLanding();
    engine::Task HandleBodyBoxSlide();

    engine::Task HandleStopVelocity(float maxTimeValue);

    // Contacts (PlayerContacts.cpp).
    void LandOnBody(const engine::Contact& contact);
    void BounceOffWall();

    // How this fighter's main skill holds the opponent: frozen by the asking, then by the
    // skill's time stop, until the clip ends the time stop.
    enum class MainSkillHold { None, Asked, TimeStop };
    MainSkillHold mainSkillHold = MainSkillHold::None;
    engine::TaskHandle enableLandingTask;
    engine::TaskHandle bodyBoxSlideTask;
    engine::TaskHandle hitCounterPopTask;
    engine::TaskHandle skillCameraTask;
};

}  // namespace game
