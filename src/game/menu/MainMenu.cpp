#include "game/menu/MainMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/scenes/PortraitStudio.h"

#include <cstdlib>

namespace game {
namespace {

constexpr int kStageCount = 5;  // "Stage1" to "Stage5"
constexpr int kLeagueRounds = 6;
constexpr int kLeaguePrizeGems = 50;
constexpr int kLeaguePrizeGold = 5000;
constexpr int kRatePromptAfterRounds = 10;

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

bool IsEmpty(std::string_view key) { return Store().GetString(key).empty(); }

}  // namespace

int NowSecondsOfDay() {
    const engine::LocalTime now = engine::LocalClock::Now();
    return now.hour * 3600 + now.minute * 60 + now.second;
}

MainMenu::~MainMenu() {
    if (Instance == this) Instance = nullptr;
}

void MainMenu::OnCreate() {
    Instance = this;
    Store().SetInt(keys::Score1, 0);
    Store().SetInt(keys::Score2, 0);
    if (IsEmpty(keys::FirstElo)) {
        // "BattleRoyale" lasts only until the refresh below writes the mode's own name.
        Store().SetString(keys::TypeGame, values::BattleRoyale);
        Store().SetInt(keys::Elo, 1000);
        Store().SetInt(keys::IDTypeGame, 2);
        Store().SetString(keys::FirstElo, values::OK);
    }
    if (IsEmpty(keys::FirstMoney)) {
        Store().SetInt(keys::Money, 2500);
        Store().SetString(keys::FirstMoney, values::OK);
    }
    if (IsEmpty(keys::FirstGem)) {
        Store().SetInt(keys::Gem, 50);
        Store().SetString(keys::FirstGem, values::OK);
    }
    Store().SetString(keys::CharacterIsOwned(0), values::OK);
    ShowStageBackdrop();
}

// The stage of "CurrentMap" stands behind the menu; a stored value outside the five
// stages shows the first.
void MainMenu::ShowStageBackdrop() {
    const int stored = Store().GetInt(keys::CurrentMap);
    const int stage = stored >= 0 && stored < kStageCount ? stored : 0;
    engine::Engine::Current().scenes().LoadSceneAdditiveAsync("Stage" + std::to_string(stage + 1));
}

void MainMenu::OnFirstFrame() {
    engine::Time::SetTargetFrameRate(120);
    if (resultPurchase) resultPurchase->SetActive(true);
    ButtonHomePage();
    engine::Time::SetTimeScale(1.0f);

    if (Store().GetInt(keys::CountRateGame) >= kRatePromptAfterRounds && IsEmpty(keys::RateGame)) {
        rateGamePanel->SetActive(true);
        Store().SetInt(keys::CountRateGame, 0);
    }
    FillLabels();
    namePlayerPanel->SetActive(Store().GetString(keys::FirstPlayername) != values::OK);

    StartTask(TranstationStartScene(1.0f));
    StartTask(HandleAvatar());

    SettleLeague();
    HandleDatabase::Instance->SetUnlocksFromProgress();
    UpdateMainMenuUI();
    if (AdManager* ads = AdManager::Instance) {
        ads->RequestBannerAd();
        ads->RequestInterstitialAd();
        ads->RequestRewardAdNormal();
    }
}

// A lost league (-1) is reported until the league page starts a new run. A won one pays
// its prize and starts a new run against a new roster at round 0, so the lost-league panel
// never follows a win.
void MainMenu::SettleLeague() {
    if (Store().GetInt(keys::CurrentRound) == -1) PanelFailedLeague();
    if (Store().GetInt(keys::CurrentRound) >= kLeagueRounds) {
        PanelWinningLeague();
        Store().SetInt(keys::Gem, Store().GetInt(keys::Gem) + kLeaguePrizeGems);
        Store().SetInt(keys::Money, Store().GetInt(keys::Money) + kLeaguePrizeGold);
        Store().SetInt(keys::CurrentRound, 0);
        HandleDatabase::Instance->CreateDatabaseEnemyLeague();
    }
}

void MainMenu::OnFrame() {
    time += engine::Time::Delta();
    if (time <= 1.0f) return;
    CheckTrials();
    time = 0.0f;
}

// Trials of characters that are not owned: one that has run `maxTimeTry` seconds of the
// day's clock is over, and a second later its character stops being the current one. The
// check also refreshes the menu, so labels follow what other pages wrote within a second.
void MainMenu::CheckTrials() {
    bool refresh = false;
    for (int i = 0; i < kTrialIndices; ++i) {
        if (!IsEmpty(keys::CharacterIsOwned(i))) continue;
        const int start = Store().GetInt(keys::TimeIDTry(i));
        if (start == -1) {
            if (Store().GetInt(keys::CurrentCharacter) == i) Store().SetInt(keys::CurrentCharacter, 0);
            refresh = true;
        } else if (std::abs(NowSecondsOfDay() - start) >= maxTimeTry) {
            Store().SetInt(keys::TimeIDTry(i), -1);
        }
    }
    if (refresh) UpdateMainMenuUI();
}

// The portrait cameras draw one a frame; their textures keep the last picture, so the studio
// goes once they all have, and not before 0.2 s.
engine::Task MainMenu::HandleAvatar() {
    co_await engine::WaitSeconds{0.2};
    if (!listAvatarGO) co_return;
    while (PortraitsToTake(*listAvatarGO) > 0) co_await engine::NextFrame{};
    engine::Destroy(listAvatarGO);
    listAvatarGO = nullptr;
}

}  // namespace game
