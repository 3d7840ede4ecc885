#include "game/ads/AdvertsFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/ads/CheckButtonAd.h"
#include "game/menu/CharacterInPage.h"
#include "game/menu/CharacterPage.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kWatch = "Canvas/StorePage/Content/Packs/Rows/Row0/FreeGold/WatchButton";

class AdManagerTest : public AdvertsFixture {
protected:
    std::string TryButton(int id) {
        return PathOf(game::CharacterPage::Instance->listCharacter[static_cast<std::size_t>(id)]->gameObject()) +
               "/Buttons/TryButton";
    }
    // The store page, once its free-gold button has looked at the advert's state.
    const game::CheckButtonAd& OpenStore() {
        Tap("Canvas/TabBar/StoreTab");
        Seconds(0.3);
        return *Find(kWatch).GetComponent<game::CheckButtonAd>();
    }
    int Managers() {
        int count = 0;
        for (const engine::Component* component : engine.components())
            if (dynamic_cast<const game::AdManager*>(component)) ++count;
        return count;
    }
};

// Nothing is ready when a run starts, whatever the last run left behind (it may have been
// killed with both adverts loaded); the one manager outlives the menu, its copies remove
// themselves, and quitting clears what is ready.
TEST_F(AdManagerTest, TheReadyKeysStartEmptyEveryRunAndAreClearedOnQuit) {
    prefs().SetString("RequestAds", "OK");
    prefs().SetString("RequestRewardAds", "OK");
    LoadMenu();
    EXPECT_EQ(Pref("RequestAds"), "");
    EXPECT_EQ(Pref("RequestRewardAds"), "");
    Seconds(0.6);
    EXPECT_EQ(Pref("RequestAds"), "OK");
    EXPECT_EQ(Pref("RequestRewardAds"), "OK");

    const game::AdManager* first = &ads();
    ReturnToMenu();
    EXPECT_EQ(&ads(), first);
    EXPECT_EQ(Managers(), 1);
    EXPECT_EQ(Pref("RequestRewardAds"), "OK") << "a later copy clears nothing";

    engine.Shutdown();
    EXPECT_EQ(Pref("RequestAds"), "");
    EXPECT_EQ(Pref("RequestRewardAds"), "");
}

// Interstitials keep to their gap by the minute of the hour: the start's minute and the
// last one shown's are refused, even an hour later; a wider gap counts across the hour.
TEST_F(AdManagerTest, InterstitialsAreSpacedByTheMinuteOfTheHour) {
    struct Step {
        const char* name;
        engine::LocalTime clock;
        int maxTime;
        bool shown;
    };
    clock = {12, 10, 0};
    StartMenu();
    for (const Step& step : {Step{"the start's minute", {12, 10, 59}, 1, false},
                             Step{"the next minute", {12, 11, 0}, 1, true},
                             Step{"the same minute as the last", {12, 11, 30}, 1, false},
                             Step{"an hour later, the same minute", {13, 11, 0}, 1, false},
                             Step{"the minute after", {13, 12, 0}, 1, true},
                             Step{"two minutes of a three-minute gap", {13, 14, 0}, 3, false},
                             Step{"forty-six minutes", {13, 58, 0}, 3, true},
                             Step{"two minutes across the hour", {14, 0, 0}, 3, false},
                             Step{"three minutes across the hour", {14, 1, 0}, 3, true}}) {
        SCOPED_TRACE(step.name);
        clock = step.clock;
        ads().maxTime = step.maxTime;
        ads().RequestInterstitialAd();
        Seconds(0.6);
        ASSERT_EQ(Pref("RequestAds"), "OK");
        ads().ShowInterstitialAd();
        Frame();
        EXPECT_EQ(AdvertOpen(), step.shown);
        EXPECT_EQ(Pref("RequestAds"), step.shown ? "" : "OK");
        if (!AdvertOpen()) continue;
        Seconds(1.1);
        Tap(kClose);
        EXPECT_FALSE(AdvertOpen());
    }
}

// Two quick presses show one advert: the first takes the ready one, the second finds none.
// The gold comes a game second after the reward, which waits while the advert holds the
// game, and a new advert is asked for.
TEST_F(AdManagerTest, TheFreeGoldPaysOnceAGameSecondAfterTheAdvertWasWatched) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    prefs().SetInt("Money", 1000);
    StartMenu();
    const game::CheckButtonAd& watch = OpenStore();
    EXPECT_TRUE(watch.button->interactable());
    EXPECT_EQ(watch.statusRewardAd->color, watch.greenColor);

    menu().OnClickWatchAdToReciveMoney();
    menu().OnClickWatchAdToReciveMoney();
    Frame();
    EXPECT_TRUE(AdvertOpen());
    EXPECT_EQ(Pref("RequestRewardAds"), "");
    Seconds(2.1);
    EXPECT_EQ(prefs().GetInt("Money"), 1000) << "the game stands still behind the advert";
    EXPECT_EQ(Pref("SuccessLoadAds"), "OK");
    Tap(kClose);
    EXPECT_EQ(Pref("SuccessLoadAds"), "");
    Seconds(0.9);
    EXPECT_EQ(prefs().GetInt("Money"), 1000);
    Seconds(0.2);
    EXPECT_EQ(prefs().GetInt("Money"), 1800);
    Seconds(3.0);
    EXPECT_EQ(prefs().GetInt("Money"), 1800) << "paid once";
    EXPECT_EQ(Pref("RequestRewardAds"), "OK") << "the next advert was asked for";
    engine::Log::SetSink({});
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// A rewarded advert left before its end pays nothing, whoever asked for it, and the next
// one waits for the next scene.
TEST_F(AdManagerTest, ARewardedAdvertLeftEarlyPaysNothing) {
    prefs().SetInt("Money", 1000);
    StartMenu();
    for (const int reward : {0, 2}) {
        SCOPED_TRACE(reward);
        prefs().SetInt("IDCharacterTry", 3);
        prefs().SetInt("VideoAdRewarded", reward);
        ads().ShowRewardAdNormal();
        Frame();
        ASSERT_TRUE(AdvertOpen());
        LeaveEarly();
        EXPECT_FALSE(AdvertOpen());
        Seconds(3.0);
        EXPECT_EQ(prefs().GetInt("Money"), 1000);
        EXPECT_EQ(prefs().GetInt("TimeIDTry3"), -1);
        EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 0);
        EXPECT_EQ(Pref("RequestRewardAds"), "");
        ads().RequestRewardAdNormal();
        Seconds(0.6);
    }
}

// The try button's advert starts the trial at the time of day the reward is paid, and the
// tried character fights from then on; a new advert is asked for.
TEST_F(AdManagerTest, ATrialStartsByTheTimeOfDayItIsPaidAt) {
    struct Case {
        engine::LocalTime clock;
        int seconds;
    };
    StartMenu();
    Tap("Canvas/TabBar/CharacterTab");
    for (const Case& c : {Case{{0, 1, 40}, 100}, Case{{13, 2, 5}, 13 * 3600 + 2 * 60 + 5}}) {
        SCOPED_TRACE(c.seconds);
        prefs().SetInt("TimeIDTry3", -1);
        prefs().SetInt("CurrentCharacter", 0);
        clock = c.clock;
        Seconds(0.3);
        ASSERT_TRUE(Find(TryButton(3)).GetComponent<engine::Button>()->interactable());
        Tap(TryButton(3));
        EXPECT_EQ(prefs().GetInt("IDCharacterTry"), 3);
        WatchToTheEnd();
        EXPECT_EQ(prefs().GetInt("TimeIDTry3"), -1) << "a game second after the reward";
        Seconds(1.1);
        EXPECT_EQ(prefs().GetInt("TimeIDTry3"), c.seconds);
        EXPECT_EQ(prefs().GetInt("CurrentCharacter"), 3);
        EXPECT_EQ(prefs().GetInt("IDItemReward"), 3);
        EXPECT_EQ(TextOf(TryButton(3) + "/Text"), "2:00");
        Seconds(0.6);
        EXPECT_EQ(Pref("RequestRewardAds"), "OK");
    }
}

// Without adverts every advert button waits: the free gold is greyed with a red lamp, and
// an unowned fighter's try button shows the unavailable look.
TEST_F(AdManagerTest, WithoutAnAdvertTheButtonsWait) {
    engine::AdvertProvider::SetCurrent(nullptr);
    StartMenu();
    const game::CheckButtonAd& watch = OpenStore();
    EXPECT_FALSE(watch.button->interactable());
    EXPECT_EQ(watch.statusRewardAd->color, watch.redColor);
    Tap(kWatch);
    Frame();
    EXPECT_FALSE(AdvertOpen());

    Tap("Canvas/TabBar/CharacterTab");
    Seconds(0.3);
    EXPECT_FALSE(Find(TryButton(2)).GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(TextOf(TryButton(2) + "/Text"), "TRY");
    EXPECT_EQ(Find(TryButton(2) + "/Face").GetComponent<engine::UIImage>()->color, menu().unavailableColor);
}

// The rewarded pause holds the game at time scale 0 while a rewarded advert is open, and
// gives back the pace it found.
TEST_F(AdManagerTest, TheRewardedPauseLastsWhileTheAdvertIsOpen) {
    StartMenu();
    engine::Time::SetTimeScale(1.25f);
    ads().ShowRewardAdNormal();
    Frame();
    ASSERT_TRUE(ads().isPaused);
    ads().StartPause();
    Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    LeaveEarly();
    EXPECT_FALSE(ads().isPaused);
    Frame(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.25f);
}

}  // namespace
