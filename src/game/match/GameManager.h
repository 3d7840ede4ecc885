#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Task.h"
#include "game/fighter/GamepadLayout.h"
#include "game/match/MatchResult.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class UIImage;
class Material;
class RawImage;
class RectTransform;
class RenderTexture;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CameraFollow;
class Player;
class ResultPanel;

// The controller of one round: each load of "Gameplay" creates both fighters from the mode
// keys, wires the person's on-screen controls, loads the next stage on top, fades in, holds
// the fighters until the opening banner has played, books the knock-out and then reloads
// for the next round or ends the match. The fighters reach the HUD, the camera and the
// scene-wide services through Instance.
//
// Split by concern: GameManager.cpp (creation, first frame, services), GameManagerLoop.cpp
// (the every-frame match loop and the pause), GameManagerTransitions.cpp (the fades),
// GameManagerResult.cpp (the end of the match: what it pays and the result panel).
class GameManager : public engine::Component {
public:
    static inline GameManager* Instance = nullptr;

    // ---- Own state ----
    float timeScale = 1.25f;  // the match's time scale, restored after every slow motion
    int targetFrameRate = 120;
    bool isOpening = true;
    bool isEndGame = false;  // set every frame by a knocked-out fighter
    bool onceTimeEndGame1 = true;
    bool onceTimeEndGame2 = true;
    float timeEndGame = 0.0f;  // game seconds since the knock-out
    bool isWin = false;
    int expReceive = 0;
    int goldReceive = 0;
    int currentLevel = 0;
    int nextLevel = 0;
    int extraHp = 0;
    int extraAttack = 0;
    int extraDefense = 0;
    int extraSkill = 0;

    // ---- Fighters ----
    Player* player1 = nullptr;  // made from "CurrentCharacter"
    Player* player2 = nullptr;  // the opponent
    Player* player = nullptr;   // the person's fighter
    Player* enemy = nullptr;    // the computer's fighter

    // ---- Scene data ----
    std::vector<engine::Prefab> listCharaterGO;  // fighter template by character index
    // The same fighters in their alternate colours: the opponent of a mirror match (the
    // person's own character) is made from these, so the two can be told apart.
    std::vector<engine::Prefab> listCharaterAlternateGO;
    engine::Transform* positionPlayer = nullptr;  // the person's spawn; the opponent's is its mirror
    CameraFollow* cameraFollow = nullptr;
    engine::Transform* wallLeft = nullptr;
    engine::Transform* wallRight = nullptr;
    engine::Prefab hitEffect;
    engine::Prefab smokeTrail;
    engine::Prefab smokeEffect;
    engine::Prefab flashEffect;
    std::vector<engine::Prefab> listSubSkill1;   // by character index
    std::vector<engine::Prefab> listMainSkill1;  // by character index
    std::vector<engine::Prefab> listMagicFlash;    // by the fighter's energy-effect index
    std::vector<engine::Prefab> listEnergyEffect;  // by the fighter's energy-effect index
    std::vector<engine::WeakRef<engine::GameObject>> listSkillGO;  // live skill projectiles
    std::vector<engine::GameObject*> listHitSubSkillGO;   // reusable impact objects
    std::vector<engine::GameObject*> listHitMainSkillGO;
    engine::GameObject* listAvatarGO = nullptr;  // the portrait studio; gone once the pictures exist
    std::vector<std::shared_ptr<engine::RenderTexture>> listRenderTextureAvatar;  // by character index
    // The person's character in its alternate colours: the portrait of a mirror match's opponent.
    std::shared_ptr<engine::RenderTexture> renderTextureAvatarAlternate;
    bool isMirrorMatch = false;  // the opponent is the person's character, in its alternate colours

    engine::GameObject* teleportButton = nullptr;
    engine::GameObject* energyButton = nullptr;
    engine::GameObject* flyFastButton = nullptr;
    engine::GameObject* moveBackButton = nullptr;
    engine::GameObject* moveForwardButton = nullptr;
    engine::GameObject* jumpButton = nullptr;
    engine::GameObject* attack1Button = nullptr;
    engine::GameObject* attack2Button = nullptr;
    engine::GameObject* subSkillButton = nullptr;
    engine::GameObject* mainSkillButton = nullptr;

    std::shared_ptr<engine::Material> mainMaterial;  // its "_HighlightColorPower" dims the stage

    engine::Text* cpTextPlayer = nullptr;
    engine::RectTransform* hpBarPlayer = nullptr;  // its parent's child 0 is the lost-HP bar
    engine::RawImage* avatarPlayer = nullptr;
    engine::Text* nameTextPlayer = nullptr;
    engine::Text* levelTextPlayer = nullptr;  // on a chip that is hidden when there is no level to show
    engine::GameObject* countComboPlayer = nullptr;  // child 1 holds the count text
    engine::Text* cpTextEnemy = nullptr;
    engine::RectTransform* hpBarEnemy = nullptr;
    engine::RawImage* avatarEnemy = nullptr;
    engine::Text* nameTextEnemy = nullptr;
    engine::Text* levelTextEnemy = nullptr;
    engine::GameObject* countComboEnemy = nullptr;

    // Round-win pips: child k holds a mark (its first child) shown once the side has won
    // more than k rounds.
    engine::Transform* listScorePlayer = nullptr;
    engine::Transform* listScoreEnemy = nullptr;

    engine::UIImage* bgTranstation = nullptr;  // the black fade layer
    engine::Animator* statusOpening = nullptr;
    engine::Animator* statusEnding = nullptr;  // the knock-out banner, shown by the fighters
    engine::GameObject* parentCanvas = nullptr;  // the match HUD
    engine::GameObject* cinematicEffect = nullptr;  // letterbox: an animator and two bars
    engine::GameObject* popupPauseGame = nullptr;
    engine::Transform* popupEndGame = nullptr;  // the result panel
    engine::GameObject* winBanner = nullptr;   // on the result panel
    engine::GameObject* loseBanner = nullptr;
    ResultPanel* resultPanel = nullptr;  // the result panel's controls

    // ---- Hooks ----
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;
    // Losing the window's focus pauses the fight, as a phone call would.
    void OnApplicationPause(bool paused) override;

    // ---- Services ----
    static constexpr int kStageCount = 5;
    static constexpr int kRoundsToWin = 2;
    // The scene of stage `id` (0 to 4): "Stage1" to "Stage5".
    static std::string StageSceneName(int id);
    // Loads stage `id` on top of this scene.
    void LoadStage(int id);
    // The stage index of this round: training keeps "CurrentMap", the other modes advance it
    // (both take the first stage for an index that is no stage).
    static int NextStageIndex();
    // Scores left by a match that was won ("Score1" or "Score2" at 2) belong to no match: the
    // next one starts at 0-0 even when no menu came between to clear them.
    static void StartScoresAfterAFinishedMatch();
    // Fade in from black, and fade out to black then load `nameScene`; both on game time.
    engine::Task TranstationStartScene(float time);
    engine::Task TranstationEndScene(float time, std::string nameScene);
    void SetHighlightColorPowerForScene(float value);
    // A skill projectile a fighter has just fired joins the live ones (those gone since are
    // dropped from the list).
    void AddSkillGO(engine::GameObject* skill);
    // Pause and release the live skill projectiles; disarm them (colliders off).
    void StopAllSkillGO();
    void PlayAllSkillGO();
    void DisableBoxCollierAllSkillGO();
    // Shows each side's round-win marks: 0 none, 1 the first, 2 both.
    void ShowScorePips() const;

    // The pause control; Escape on the keyboard does the same during a round.
    void PanelSetting();
    // The pause panel's other choices: the match again from its first round, or the main
    // menu. Both fade out at the match's pace; the fighters stand still meanwhile.
    void RestartMatch();
    void QuitToMenu();

    // ---- The end of the match (GameManagerResult.cpp) ----
    // The match is over: the result panel with its banner, the card as it was before the
    // match paid, and the rewards. What it paid is in the profile already (SettleMatch).
    void FillResultPanel();
    // Shows a payment on the card half a game second after it starts: the match's own
    // (isBonus false), then the double reward (isBonus true).
    engine::Task HandleAnimationEndGameUI(bool isBonus);
    // The double-reward button: asks the advert manager for the rewarded advert.
    void ButtonWathAdsToClaimX2();
    // Called by the advert manager once that advert has been watched: the match pays its
    // reward once more.
    void HandleWathAdsToClaimX2();
    // Back to the main menu.
    void ButtonReturnHome();

private:
    void CreateFighters();
    void LeaveModeWithoutMatch();
    void HideControls();
    void WireButtons();
    engine::Task RenderAvatars();
    void EndOpening();
    void BookKnockOut();
    void EndRound();
    bool CanPause() const;
    void LeaveRound(const std::string& scene);
    // At the knock-out that decides the match, in the frame that books it: the outcome,
    // the progress and the payout, so the profile keeps all of the result or none of it.
    void SettleMatch();
    void RefreshDoubleReward();
    void UseGamepadsFor(GamepadUse use);  // hands Input that use's table when it changes

    bool wasPausedAtFrameEnd = false;  // an open panel answers Escape itself (its resume button)
    GamepadUse gamepadUse = GamepadUse::Menus;  // as the app and the menus leave the pads
    bool isLeaving = false;            // restart or quit chosen: the fade is running

    // The settled result, as the panel shows it.
    bool isSettled = false;
    bool isResultShown = false;
    bool isBonusPaid = false;
    bool isReturningHome = false;
    int resultCharacter = 0;
    std::string resultOutcome;  // what the match decided, in the panel's words
    Payout matchPayout;         // the match's own payment
    Payout bonusPayout;         // the double reward's
    StatRow matchGrowth{};      // what all payments of this match grew the stats by
    engine::TaskHandle handleAnimationEndGameUI;
};

}  // namespace game
