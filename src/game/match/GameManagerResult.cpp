#include "game/match/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/exhibition/Exhibition.h"
#include "game/fighter/Player.h"
#include "game/match/ResultPanel.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/MusicPlayer.h"
#include "game/sound/SoundManager.h"

#include <string>

namespace game {
namespace {

constexpr int kLeagueRounds = 6;
constexpr float kPayoutDelay = 0.5f;     // game seconds from the panel to the payout on its card
constexpr float kReturnHomeFade = 2.0f;  // game seconds of the fade back to the menu

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

// What the match decided, said on the panel under its banner. Read before the progress is
// written, which moves the league on.
std::string OutcomeText(std::string_view typeGame, bool isWin) {
    const engine::PreferenceStore& store = Store();
    if (typeGame == values::Campaign) {
        return "CHAPTER " + std::to_string(store.GetInt(keys::CurrentChapter) + 1) + " \u00b7 STAGE " +
               std::to_string(store.GetInt(keys::CurrentStage) + 1) + (isWin ? " CLEARED" : " NOT CLEARED");
    }
    if (typeGame == values::League) {
        const int round = store.GetInt(keys::CurrentRound);
        if (!isWin) return "LEAGUE ROUND " + std::to_string(round + 1) + " LOST \u00b7 A NEW LEAGUE AWAITS";
        if (round + 1 >= kLeagueRounds)
            return "LEAGUE CHAMPION \u00b7 ALL " + std::to_string(kLeagueRounds) + " ROUNDS CLEARED";
        return "LEAGUE ROUND " + std::to_string(round + 1) + " CLEARED";
    }
    return "TRAINING MATCH";
}

void AddGrowth(StatRow& total, const Payout& payout) {
    for (const LevelUp& levelUp : payout.levelUps)
        for (std::size_t s = 0; s < total.size(); ++s) total[s] += levelUp.growth[s];
}

}  // namespace

void GameManager::SettleMatch() {
    const engine::PreferenceStore& store = Store();
    const int score1 = store.GetInt(keys::Score1);
    const int score2 = store.GetInt(keys::Score2);
    if (isSettled || (score1 < kRoundsToWin && score2 < kRoundsToWin)) return;
    isSettled = true;
    if (CurrentExhibition()) return;  // the game playing itself earns nobody anything
    // A tie, both sides reaching two rounds in one exchange, is a loss.
    isWin = score2 < score1;
    if (!HandleDatabase::Instance) {
        engine::Log::Error("the gameplay scene has no profile: the match pays nothing");
        return;
    }
    HandleDatabase& database = *HandleDatabase::Instance;
    // The character who fought: "CurrentCharacter", or the one who stood in for a broken key.
    resultCharacter = player ? player->idCharacter : store.GetInt(keys::CurrentCharacter);
    const std::string typeGame = store.GetString(keys::TypeGame);
    resultOutcome = OutcomeText(typeGame, isWin);
    const MatchReward reward = ReturnMatchReward(database, isWin);
    expReceive = reward.exp;
    goldReceive = reward.gold;
    SetMatchProgress(database, resultCharacter, isWin);
    matchPayout = PayMatchReward(database, resultCharacter, reward);
    AddGrowth(matchGrowth, matchPayout);
}

void GameManager::FillResultPanel() {
    isWin = enemy && player && enemy->score < player->score;
    if (MusicPlayer::Instance) isWin ? MusicPlayer::Instance->PlayVictory() : MusicPlayer::Instance->PlayDefeat();
    // The panel takes over from the knock-out banner.
    if (statusEnding) statusEnding->gameObject().SetActive(false);
    if (!popupEndGame) return;
    popupEndGame->gameObject().SetActive(true);
    if (winBanner) winBanner->SetActive(isWin);
    if (loseBanner) loseBanner->SetActive(!isWin);
    isResultShown = true;
    if (!resultPanel) return;

    ResultPanel& panel = *resultPanel;
    if (panel.outcomeText) panel.outcomeText->SetText(resultOutcome);
    if (panel.portrait && resultCharacter >= 0 && resultCharacter < static_cast<int>(listRenderTextureAvatar.size()))
        panel.portrait->texture = listRenderTextureAvatar[static_cast<std::size_t>(resultCharacter)].get();
    if (panel.nameText) panel.nameText->SetText("CHARACTER #" + std::to_string(resultCharacter + 1));
    const CharacterCard& before = matchPayout.before;
    currentLevel = nextLevel = before.level;
    panel.ShowCard({currentLevel, nextLevel, before.exp, before.expNeeded, before.stats, {}});
    panel.AddPayment(matchPayout);
    panel.ShowRewards(goldReceive, expReceive, false);
    panel.ShowDoubleReward(ResultPanel::DoubleReward::Waiting);
}

// The payment is in the profile already; the card catches up with it.
engine::Task GameManager::HandleAnimationEndGameUI(bool isBonus) {
    co_await engine::WaitSeconds{kPayoutDelay};
    nextLevel = (isBonus ? bonusPayout : matchPayout).after.level;
    extraHp = matchGrowth[0];
    extraAttack = matchGrowth[1];
    extraDefense = matchGrowth[2];
    extraSkill = matchGrowth[3];
    if (!resultPanel) co_return;
    resultPanel->ShowRewards(goldReceive, expReceive, isBonus);
    co_await resultPanel->PlayPayments();
    if (isBonus) {
        resultPanel->ShowDoubleReward(ResultPanel::DoubleReward::Claimed);
        co_return;
    }
    // The double reward can be had while a rewarded advert is ready.
    for (;;) {
        RefreshDoubleReward();
        co_await engine::NextFrame{};
    }
}

void GameManager::RefreshDoubleReward() {
    const bool ready = Store().GetString(keys::RequestRewardAds) == values::OK;
    resultPanel->ShowDoubleReward(ready ? ResultPanel::DoubleReward::Ready : ResultPanel::DoubleReward::NoVideo);
}

void GameManager::ButtonWathAdsToClaimX2() {
    if (!isResultShown || isBonusPaid) return;
    Store().SetInt(keys::VideoAdRewarded, 1);
    if (AdManager::Instance) AdManager::Instance->ShowRewardAdNormal();
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

// The same reward once more, not twice what is left: level-ups go on from where the match's
// own payment left them.
void GameManager::HandleWathAdsToClaimX2() {
    if (!isResultShown || isBonusPaid || !HandleDatabase::Instance) {
        engine::Log::Warning("a double reward came with no match result to double: nothing is paid");
        return;
    }
    isBonusPaid = true;
    bonusPayout = PayMatchReward(*HandleDatabase::Instance, resultCharacter, {expReceive, goldReceive});
    AddGrowth(matchGrowth, bonusPayout);
    if (resultPanel) {
        resultPanel->AddPayment(bonusPayout);
        resultPanel->ShowDoubleReward(ResultPanel::DoubleReward::Waiting);
    }
    StopTask(handleAnimationEndGameUI);
    handleAnimationEndGameUI = StartTask(HandleAnimationEndGameUI(true));
}

void GameManager::ButtonReturnHome() {
    if (isReturningHome) return;
    isReturningHome = true;
    engine::Time::SetTimeScale(1.0f);
    StopTask(handleAnimationEndGameUI);
    if (resultPanel) {
        for (engine::Button* button : {resultPanel->returnHomeButton, resultPanel->doubleRewardButton})
            if (button) button->SetInteractable(false);
    }
    StartTask(TranstationEndScene(kReturnHomeFade, "MainMenu"));
    if (AdManager::Instance) AdManager::Instance->ShowInterstitialAd();
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
