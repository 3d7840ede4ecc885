#include "engine/ads/LocalAdvertProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The local provider on a headless engine with input and UI, 120 frames a real second,
// with a record of every event its adverts deliver.
class LocalAdverts : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 120.0;

    LocalAdverts() {
        Screen::SetSize({1920, 1080});
        input.SetWindowSize(1920, 1080);
        engine.AddSystem(input);
        engine.AddSystem(ui);
        engine.AddSystem(provider);
        provider.houseAdverts = [this] { return houseAdverts; };
    }
    ~LocalAdverts() override { Screen::SetSize({1280, 720}); }

    static LocalAdvertSettings Settings() {
        LocalAdvertSettings settings;
        settings.loadSeconds = 0.5f;
        settings.closeAfterSeconds = 2.0f;
        settings.rewardSeconds = 3.0f;
        settings.banner = {490.0f, 760.0f, 20.0f, 80.0f};
        return settings;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    void Seconds(double seconds) { Frame(static_cast<int>(seconds * 120.0 + 0.5)); }

    // An advert whose events are written down as they come.
    std::unique_ptr<Advert> Recorded(std::unique_ptr<Advert> advert) {
        Advert::Events& on = advert->events;
        on.loaded = [this] { heard.push_back("loaded"); };
        on.failedToLoad = [this](const std::string&) { heard.push_back("failed"); };
        on.opening = [this] { heard.push_back("opening"); };
        on.closed = [this] { heard.push_back("closed"); };
        on.rewardEarned = [this] { heard.push_back("reward"); };
        return advert;
    }
    std::unique_ptr<Advert> Loaded(std::unique_ptr<Advert> advert) {
        advert = Recorded(std::move(advert));
        advert->Load({{"Game"}});
        Seconds(0.5);
        heard.clear();
        return advert;
    }

    bool Shown(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) { return GameObject::Find(path)->GetComponent<Text>()->text(); }
    void Click(const std::string& path) {
        const glm::vec2 at = GameObject::Find(path)->GetComponent<RectTransform>()->screenRect().center();
        input.SimulatePointerDown(1, Canvas::WindowFromScreen(at));
        Frame();
        input.SimulatePointerUp(1, Canvas::WindowFromScreen(at));
        Frame();
    }

    // The provider outlives the engine, as the app has it.
    LocalAdvertProvider provider{Settings()};
    Input input;
    UISystem ui;
    Engine engine;
    static HouseAdvert House(std::string headline, std::string link) {
        HouseAdvert advert;
        advert.headline = std::move(headline);
        advert.tagline = "Fight for it";
        advert.action = "PLAY";
        advert.link = std::move(link);
        return advert;
    }
    std::vector<HouseAdvert> houseAdverts{House("THE LEAGUE IS OPEN", "https://example.org/league"),
                                          House("SIXTY FIGHTS", "")};
    std::vector<std::string> heard;
};

using Strings = std::vector<std::string>;

// A load answers after its delay, from the frame loop: with an advert, or a failure when
// the provider is told to fail or has nothing to show.
TEST_F(LocalAdverts, ALoadAnswersAfterItsDelay) {
    struct Case {
        const char* name;
        bool loadsFail;
        bool haveHouseAdverts;
        bool loads;
    };
    for (const Case& c : {Case{"loads", false, true, true}, Case{"fails", true, true, false},
                          Case{"nothing to show", false, false, false}}) {
        SCOPED_TRACE(c.name);
        LocalAdvertSettings settings = Settings();
        settings.loadsFail = c.loadsFail;
        LocalAdvertProvider local(settings);
        engine.AddSystem(local);
        local.houseAdverts = [&] { return c.haveHouseAdverts ? houseAdverts : std::vector<HouseAdvert>{}; };
        heard.clear();
        std::unique_ptr<Advert> advert = Recorded(local.CreateInterstitial("unit"));
        advert->Load({});
        Frame(59);
        advert->Load({});  // a second load while one runs changes nothing
        EXPECT_TRUE(heard.empty());
        EXPECT_FALSE(advert->IsLoaded());
        Frame();
        EXPECT_EQ(heard, Strings{c.loads ? "loaded" : "failed"});
        EXPECT_EQ(advert->IsLoaded(), c.loads);
        Frame(120);
        EXPECT_EQ(heard.size(), 1u);
        engine.RemoveSystem(local);
    }
}

// Destroying an advert unhooks it: a load it started answers nobody.
TEST_F(LocalAdverts, ADestroyedAdvertHearsNothing) {
    std::unique_ptr<Advert> advert = Recorded(provider.CreateRewarded("unit"));
    advert->Load({});
    Seconds(0.25);
    advert.reset();
    Seconds(1.0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(LocalAdverts, AnInterstitialClosesOnlyOnceItsCloseControlHasAppeared) {
    std::unique_ptr<Advert> advert = Loaded(provider.CreateInterstitial("unit"));
    ASSERT_TRUE(advert->IsLoaded());
    const double shownAt = Time::GameTime();
    advert->Show();
    EXPECT_TRUE(heard.empty()) << "events wait for the frame loop";
    EXPECT_FALSE(advert->IsLoaded()) << "showing uses the advert up";
    Frame();
    EXPECT_EQ(heard, Strings{"opening"});
    EXPECT_TRUE(Shown("Advert/Card/Close/Clock"));
    EXPECT_FALSE(Shown("Advert/Card/Close/Button"));
    EXPECT_EQ(TextOf("Advert/Card/Copy/Headline"), "THE LEAGUE IS OPEN");

    Seconds(1.0);
    EXPECT_EQ(TextOf("Advert/Card/Close/Clock/Seconds"), "1");
    EXPECT_TRUE(Time::IsHeld());
    EXPECT_EQ(Time::GameTime(), shownAt) << "the game stands still behind the advert";
    Seconds(1.0);
    EXPECT_TRUE(Shown("Advert/Card/Close/Button"));
    EXPECT_FALSE(Shown("Advert/Card/Close/Clock"));
    Click("Advert/Card/Close/Button");
    EXPECT_EQ(heard, (Strings{"opening", "closed"}));
    EXPECT_EQ(GameObject::Find("Advert"), nullptr);
    EXPECT_FALSE(Time::IsHeld());

    advert->Show();  // used up
    Frame();
    EXPECT_EQ(heard.size(), 2u);
}

// Only an advert watched to its end pays; leaving early is asked about, the countdown waits
// for the answer, and leaving pays nothing.
TEST_F(LocalAdverts, ARewardedAdvertPaysOnlyWhenWatchedToItsEnd) {
    std::unique_ptr<Advert> advert = Loaded(provider.CreateRewarded("unit"));
    advert->Show();
    Frame();
    EXPECT_EQ(TextOf("Advert/Card/Reward/Text"), "REWARD IN 3");
    Seconds(1.5);
    Click("Advert/Card/Close/Button");
    EXPECT_TRUE(Shown("Advert/LeaveQuestion"));
    Seconds(3.0);
    EXPECT_EQ(heard, Strings{"opening"}) << "the countdown waits while the person decides";
    Click("Advert/LeaveQuestion/Dialog/KeepWatching");
    EXPECT_FALSE(Shown("Advert/LeaveQuestion"));
    EXPECT_EQ(TextOf("Advert/Card/Reward/Text"), "REWARD IN 2");
    Seconds(1.0);
    EXPECT_EQ(TextOf("Advert/Card/Reward/Text"), "REWARD IN 1");
    Seconds(0.5);
    EXPECT_EQ(heard, (Strings{"opening", "reward"}));
    EXPECT_EQ(TextOf("Advert/Card/Reward/Text"), "\u2713 REWARD EARNED");
    Click("Advert/Card/Close/Button");
    EXPECT_EQ(heard, (Strings{"opening", "reward", "closed"}));

    std::unique_ptr<Advert> early = Loaded(provider.CreateRewarded("unit"));
    early->Show();
    Seconds(2.9);
    Click("Advert/Card/Close/Button");
    Click("Advert/LeaveQuestion/Dialog/CloseVideo");
    Seconds(1.0);
    EXPECT_EQ(heard, (Strings{"opening", "closed"}));
    EXPECT_FALSE(Time::IsHeld());
}

// The advert object may go while its advert is on screen: the advert stays until it is
// closed, and the close is heard by nobody.
TEST_F(LocalAdverts, AnOpenAdvertOutlivesItsObject) {
    std::unique_ptr<Advert> advert = Loaded(provider.CreateInterstitial("unit"));
    advert->Show();
    Frame();
    advert.reset();
    Seconds(2.0);
    Click("Advert/Card/Close/Button");
    EXPECT_EQ(heard, Strings{"opening"});
    EXPECT_EQ(GameObject::Find("Advert"), nullptr);
    EXPECT_FALSE(Time::IsHeld());
}

// A second full-screen advert waits for nobody: while one is open, another is not shown.
TEST_F(LocalAdverts, OneFullScreenAdvertAtATime) {
    std::unique_ptr<Advert> first = Loaded(provider.CreateInterstitial("unit"));
    std::unique_ptr<Advert> second = Loaded(provider.CreateRewarded("unit"));
    first->Show();
    second->Show();
    Frame();
    EXPECT_EQ(heard, Strings{"opening"});
    EXPECT_EQ(GameObject::Find("Advert/Card/Reward"), nullptr);
}

// The banner lies in the area the settings leave for it, and its loads take the house
// adverts in turn; its link is its whole strip.
TEST_F(LocalAdverts, ABannerShowsInItsAreaUntilHiddenOrDestroyed) {
    std::unique_ptr<Advert> banner = Loaded(provider.CreateBanner("unit"));
    banner->Show();
    ASSERT_TRUE(Shown("AdvertBanner/Strip"));
    const Rect strip = GameObject::Find("AdvertBanner/Strip")->GetComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(strip.min.x, 490.0f);
    EXPECT_FLOAT_EQ(strip.max.x, 1920.0f - 760.0f);
    EXPECT_FLOAT_EQ(strip.max.y, 1080.0f - 20.0f);
    EXPECT_FLOAT_EQ(strip.min.y, 1080.0f - 100.0f);
    EXPECT_NE(GameObject::Find("AdvertBanner/Strip")->GetComponent<Button>(), nullptr);
    EXPECT_EQ(TextOf("AdvertBanner/Strip/Headline"), "THE LEAGUE IS OPEN");

    banner->Hide();
    EXPECT_FALSE(Shown("AdvertBanner"));
    banner->Show();
    EXPECT_TRUE(Shown("AdvertBanner"));
    banner.reset();
    Frame();
    EXPECT_EQ(GameObject::Find("AdvertBanner"), nullptr);

    std::unique_ptr<Advert> next = Loaded(provider.CreateBanner("unit"));
    next->Show();
    EXPECT_EQ(TextOf("AdvertBanner/Strip/Headline"), "SIXTY FIGHTS");
    EXPECT_EQ(GameObject::Find("AdvertBanner/Strip")->GetComponent<Button>(), nullptr) << "no link, no button";
}

// A strip the screen's shape leaves narrow drops its call to action, then its picture, and
// its headline keeps the room that is left, clear of the "Ad" mark.
TEST_F(LocalAdverts, ANarrowBannerKeepsRoomForItsHeadline) {
    struct Case {
        const char* name;
        int screenWidth;  // 1080 high; the strip is 1250 narrower
        bool action;
        bool picture;
    };
    std::unique_ptr<Advert> banner = Loaded(provider.CreateBanner("unit"));
    banner->Show();
    for (const Case& c : {Case{"16:9", 1920, true, true}, Case{"between", 1760, false, true},
                          Case{"4:3", 1440, false, false}, Case{"16:9 again", 1920, true, true}}) {
        SCOPED_TRACE(c.name);
        Screen::SetSize({c.screenWidth, 1080});
        Frame();
        EXPECT_EQ(Shown("AdvertBanner/Strip/Action"), c.action);
        EXPECT_EQ(Shown("AdvertBanner/Strip/Picture"), c.picture);
        const Rect strip = GameObject::Find("AdvertBanner/Strip")->GetComponent<RectTransform>()->screenRect();
        const Rect headline = GameObject::Find("AdvertBanner/Strip/Headline")->GetComponent<RectTransform>()->screenRect();
        const Rect badge = GameObject::Find("AdvertBanner/Strip/Badge")->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(headline.min.x, badge.max.x);
        EXPECT_LE(headline.max.x, strip.max.x);
        EXPECT_GT(headline.size().x, 100.0f);
        if (c.action) {
            EXPECT_LE(headline.max.x,
                      GameObject::Find("AdvertBanner/Strip/Action")->GetComponent<RectTransform>()->screenRect().min.x);
        }
    }
}

}  // namespace
