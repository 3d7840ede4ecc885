/*
 * Carries out the menu's button presses for starting a match, opening panels, rating, links and
 * quitting. The handlers sound the click themselves or through ShowPanel, and scene changes run as
 * tasks over the black fade layer. The rating answer is kept in the preference store, where the
 * steps before the first frame read it to decide whether to ask again.
 */
#include "game/menu/MainMenu.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/SceneFade.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace

// ---- Playing ----

void MainMenu::OnClickPlay() {
    if (AdManager::Instance) AdManager::Instance->ShowInterstitialAd();
    PlayClick();
    StartTask(TranstationEndScene(1.0f, "Gameplay"));
}

engine::Task MainMenu::TranstationStartScene(float seconds) {
    if (bgTranstation) co_await FadeFromBlack(*bgTranstation, seconds);
}

// The scene name is taken by value so that the coroutine owns it while it is suspended during the
// fade.
engine::Task MainMenu::TranstationEndScene(float seconds, std::string nameScene) {
    if (bgTranstation) co_await FadeToBlackAndLoad(*bgTranstation, seconds, std::move(nameScene));
}

// ---- Panels ----

void MainMenu::ShowPanel(engine::GameObject* panel) {
    if (panel) panel->SetActive(true);
    PlayClick();
}

void MainMenu::PanelNamePlayer() { ShowPanel(namePlayerPanel); }
void MainMenu::PanelFailedLeague() { ShowPanel(failedLeaguePanel); }
void MainMenu::PanelWinningLeague() { ShowPanel(winningLeaguePanel); }
void MainMenu::PanelRewardsLeague() { ShowPanel(rewardsLeaguePanel); }

// 800 gold once the advert has been watched; the advert manager pays by this key.
void MainMenu::OnClickWatchAdToReciveMoney() {
    // Reset before the advert is requested, so a value left from an earlier one is not there when
    // this one starts.
    Store().SetInt(keys::VideoAdRewarded, 0);
    if (AdManager::Instance) AdManager::Instance->ShowRewardAdNormal();
    PlayClick();
}

// ---- Rating ----

void MainMenu::NeverRateGame() {
    // Any stored OK ends the prompt for good, since OnFirstFrame asks only while this key is
    // empty.
    Store().SetString(keys::RateGame, values::OK);
    if (rateGamePanel) rateGamePanel->SetActive(false);
    PlayClick();
}

// Leaves the rating key empty. OnFirstFrame zeroed the round counter when it showed the panel, so
// the question returns once the counter reaches 10 again.
void MainMenu::LaterRateGame() {
    if (rateGamePanel) rateGamePanel->SetActive(false);
    PlayClick();
}

void MainMenu::RateGame() {
    Store().SetString(keys::RateGame, values::OK);
    if (rateGamePanel) rateGamePanel->SetActive(false);
    engine::Application::OpenURL(GetMenuLinks().rateLink);
    PlayClick();
}

// ---- Links and the rest ----

void MainMenu::LinkToGooglePlay(int idGame) {
    OpenMoreGame(idGame);
    PlayClick();
}

void MainMenu::ExitGame() {
    engine::Application::Quit();
    PlayClick();
}

// The leaderboard is a link of the configuration; without one the person is told so.
void MainMenu::Ranking() {
    const std::string& link = GetMenuLinks().leaderboardLink;
    if (link.empty()) {
        // ShowPanel already plays the click, hence the early return.
        ShowPanel(leaderboardNotification);
        return;
    }
    engine::Application::OpenURL(link);
    PlayClick();
}

}  // namespace game
