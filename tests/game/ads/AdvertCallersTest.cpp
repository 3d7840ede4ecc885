#include "game/ads/AdvertsFixture.h"

#include "engine/ui/Button.h"
#include "game/match/ResultPanel.h"
#include "game/menu/MenuLinks.h"

#include <string>

namespace {

constexpr const char* kDoubleReward = "Canvas/PopupEndGame/Panel/DoubleRewardButton";

class AdvertCallersTest : public AdvertsFixture {
protected:
    bool DoubleRewardPressable() { return Find(kDoubleReward).GetComponent<engine::Button>()->interactable(); }
};

// The match starts without the menu's banner and loads its own adverts. The doubled reward
// is paid once its advert has been watched, and no new advert is asked for until the next
// scene starts, so the button stays grey.
TEST_F(AdvertCallersTest, AfterTheDoubledRewardNoAdvertIsAskedForUntilTheNextScene) {
    prefs().SetInt("Money", 1000);
    StartMenu();
    ASSERT_NE(engine::GameObject::Find("AdvertBanner"), nullptr);
    EXPECT_TRUE(Find("AdvertBanner").activeSelf());

    prefs().SetString("TypeGame", "Campaign");
    prefs().SetInt("CurrentChapter", 0);
    prefs().SetInt("CurrentStage", 0);
    prefs().SetInt("Score1", 1);
    engine.scenes().LoadScene("Gameplay");
    Frame(2);
    EXPECT_EQ(engine::GameObject::Find("AdvertBanner"), nullptr) << "the fight has no banner";
    PlayOpening();
    EXPECT_EQ(Pref("RequestRewardAds"), "OK");
    match().enemy->isDeath = true;
    ASSERT_TRUE(RunUntil([this] { return match().popupEndGame->gameObject().activeSelf(); }, 600));
    Seconds(6.0);
    const int paid = prefs().GetInt("Money") - 1000;
    ASSERT_GT(paid, 0);
    ASSERT_TRUE(DoubleRewardPressable());

    Tap(kDoubleReward);
    ASSERT_TRUE(AdvertOpen());
    WatchToTheEnd();
    Seconds(1.0);
    EXPECT_EQ(prefs().GetInt("Money"), 1000 + 2 * paid);
    Seconds(5.0);
    EXPECT_EQ(Pref("RequestRewardAds"), "");
    EXPECT_FALSE(DoubleRewardPressable());

    engine.scenes().LoadScene("MainMenu");
    Frame(2);
    Seconds(0.6);
    EXPECT_EQ(Pref("RequestRewardAds"), "OK");
    EXPECT_TRUE(Find("AdvertBanner").activeSelf()) << "the menu asks for a banner again";
}

// A round's end offers an interstitial once the minute has turned. While it holds the game,
// Escape is the advert's: it closes the advert once its close control is up, and opens no
// pause panel; the next round then starts.
TEST_F(AdvertCallersTest, EscapeAtARoundsAdvertClosesItAndOpensNoPause) {
    prefs().SetString("TypeGame", "Campaign");
    LoadGameplay();
    PlayOpening();
    ASSERT_EQ(Pref("RequestAds"), "OK");
    clock = {12, 1, 0};
    match().enemy->isDeath = true;
    ASSERT_TRUE(RunUntil([this] { return AdvertOpen(); }, 600));
    const game::GameManager* round = &match();
    Seconds(1.1);
    Back();
    EXPECT_FALSE(AdvertOpen());
    EXPECT_FALSE(match().popupPauseGame->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return game::GameManager::Instance && &match() != round; }, 600)) << "the next round";
}

// The home page promotes the last game of the list on a fresh profile, then the first, and
// its button opens the page of the game it shows.
TEST_F(AdvertCallersTest, TheHomePagePromotesTheNextGameAtEveryStart) {
    const std::vector<game::MoreGame>& games = game::GetMenuLinks().moreGames;
    StartMenu();
    EXPECT_EQ(TextOf("Canvas/PopupAds/Name"), games.back().name);
    Tap("Canvas/PopupAds/GetButton");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), games.back().link);
    ReturnToMenu();
    Seconds(1.1);
    EXPECT_EQ(TextOf("Canvas/PopupAds/Name"), games.front().name);
    Tap("Canvas/PopupAds/GetButton");
    EXPECT_EQ(opened.back(), games.front().link);
}

}  // namespace
