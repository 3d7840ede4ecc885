#include "game/match/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/exhibition/Exhibition.h"
#include "game/fighter/GamepadLayout.h"
#include "game/fighter/Player.h"
#include "game/profile/PrefKeys.h"
#include "game/profile/StoredNumbers.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {

constexpr float kRoundEndWait = 2.0f;  // game seconds from the knock-out to the next step
constexpr float kLeaveFade = 0.8f;     // game seconds of the fade when the person leaves a round

void AddToInt(std::string_view key, int amount) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    store.SetInt(key, SaturatingAdd(store.GetInt(key), amount));
}

void PlaceBar(engine::Transform& letterbox, int index, glm::vec2 position) {
    if (index >= letterbox.childCount()) return;
    if (auto* rect = letterbox.GetChild(index)->gameObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(position);
}

}  // namespace

void GameManager::OnFrame() {
    if (CanPause() && !wasPausedAtFrameEnd && engine::Input::Exists() &&
        engine::Input::Current().KeyPressed(engine::Key::Escape))
        PanelSetting();

    if (isOpening && statusOpening && statusOpening->normalisedTime() > 0.99f) EndOpening();

    if (!isEndGame) {
        if (cinematicEffect && cinematicEffect->activeSelf()) {
            auto* letterbox = cinematicEffect->GetComponent<engine::Animator>();
            if (letterbox && letterbox->currentStateName() == "CinematicEnding" &&
                letterbox->normalisedTime() > 0.99f) {
                letterbox->SetEnabled(false);
                cinematicEffect->SetActive(false);
            }
        }
        return;
    }

    if (onceTimeEndGame2) {
        BookKnockOut();
        onceTimeEndGame2 = false;
    }

    timeEndGame += engine::Time::Delta();
    if (timeEndGame < kRoundEndWait) return;

    if (onceTimeEndGame1) {
        EndRound();
        onceTimeEndGame1 = false;
    }
}

void GameManager::EndOpening() {
    isOpening = false;
    for (Player* fighter : {player, enemy})
        if (fighter) fighter->isDisableAll = false;
    statusOpening->SetEnabled(false);
    statusOpening->gameObject().SetActive(false);
    if (parentCanvas) parentCanvas->SetActive(true);
    if (cinematicEffect)
        if (auto* letterbox = cinematicEffect->GetComponent<engine::Animator>()) letterbox->Play("CinematicEnding", 0.0f);
}

void GameManager::BookKnockOut() {
    AddToInt(keys::CountRateGame, 1);
    if (parentCanvas) parentCanvas->SetActive(false);
    if (cinematicEffect) {
        // The bars come back and stay: the letterbox animation may not move them now.
        if (auto* letterbox = cinematicEffect->GetComponent<engine::Animator>()) letterbox->SetEnabled(false);
        cinematicEffect->SetActive(true);
        PlaceBar(cinematicEffect->transform(), 0, {0.0f, -22.5f});
        PlaceBar(cinematicEffect->transform(), 1, {0.0f, 22.5f});
    }
    if (player && player->isDeath) AddToInt(keys::Score2, 1);
    if (enemy && enemy->isDeath) AddToInt(keys::Score1, 1);
    SettleMatch();
}

void GameManager::EndRound() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const int score1 = store.GetInt(keys::Score1);
    const int score2 = store.GetInt(keys::Score2);
    if (player) player->score = score1;
    if (enemy) enemy->score = score2;
    ShowScorePips();
    // An exhibition shows no result: the next match follows (the scene starts it at 0-0).
    if ((score1 < kRoundsToWin && score2 < kRoundsToWin) || CurrentExhibition())
        StartTask(TranstationEndScene(2.0f, "Gameplay"));
    else {
        FillResultPanel();
        handleAnimationEndGameUI = StartTask(HandleAnimationEndGameUI(false));
    }
    // The game playing itself offers no advert: it would hold the show and take the press
    // that means to leave it.
    if (AdManager::Instance && !CurrentExhibition()) AdManager::Instance->ShowInterstitialAd();
}

void GameManager::OnLateFrame() {
    wasPausedAtFrameEnd = popupPauseGame && popupPauseGame->activeSelf();
    // The pads fight while the round is played and work the panels over it.
    UseGamepadsFor(wasPausedAtFrameEnd || isResultShown ? GamepadUse::Menus : GamepadUse::Fight);
}

void GameManager::UseGamepadsFor(GamepadUse use) {
    if (use == gamepadUse || !engine::Input::Exists()) return;
    gamepadUse = use;
    engine::Input::Current().SetGamepadBindings(GamepadLayout(use));
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused && CanPause() && !(popupPauseGame && popupPauseGame->activeSelf())) PanelSetting();
}

// A round can be paused until its knock-out, and not once the person chose to leave it; an
// exhibition is left, not paused.
bool GameManager::CanPause() const { return !isEndGame && !isLeaving && !CurrentExhibition(); }

void GameManager::RestartMatch() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    store.SetInt(keys::Score1, 0);
    store.SetInt(keys::Score2, 0);
    LeaveRound("Gameplay");
}

void GameManager::QuitToMenu() { LeaveRound("MainMenu"); }

void GameManager::LeaveRound(const std::string& scene) {
    if (isLeaving) return;
    isLeaving = true;
    if (popupPauseGame) popupPauseGame->SetActive(false);
    engine::Time::SetTimeScale(timeScale);
    for (Player* fighter : {player, enemy})
        if (fighter) fighter->isDisableAll = true;
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
    StartTask(TranstationEndScene(kLeaveFade, scene));
}

void GameManager::PanelSetting() {
    if (popupPauseGame) popupPauseGame->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
