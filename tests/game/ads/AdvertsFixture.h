#pragma once

#include "engine/ads/LocalAdvertProvider.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdManager.h"
#include "game/menu/ShopFixture.h"

#include <string>
#include <vector>

// The game's scenes with the local advert provider: loads answer after half a second, an
// interstitial can be closed after one, a rewarded advert is earned after two. The test
// starts the scene it needs.
class AdvertsFixture : public ShopFixture {
protected:
    static constexpr const char* kClose = "Advert/Card/Close/Button";

    AdvertsFixture() {
        provider.houseAdverts = [] {
            engine::HouseAdvert advert;
            advert.headline = "THE LEAGUE IS OPEN";
            advert.tagline = "Six rounds, one champion.";
            advert.action = "PLAY FREE";
            advert.link = "https://example.org/strikeline";
            return std::vector<engine::HouseAdvert>{advert};
        };
        engine.AddSystem(provider);
        engine::AdvertProvider::SetCurrent(&provider);
    }
    ~AdvertsFixture() override {
        engine.Shutdown();
        engine.RemoveSystem(provider);
        engine::AdvertProvider::SetCurrent(nullptr);
    }
    // A named player past the first start's gift, so the test's own balances stand.
    void SetUp() override {
        prefs().SetString("FirstPlayername", "OK");
        prefs().SetString("FirstMoney", "OK");
    }

    static engine::LocalAdvertSettings Settings() {
        engine::LocalAdvertSettings settings;
        settings.loadSeconds = 0.5f;
        settings.closeAfterSeconds = 1.0f;
        settings.rewardSeconds = 2.0f;
        return settings;
    }

    // The menu, past its fade-in and its adverts' loads.
    void StartMenu() {
        LoadMenu();
        Seconds(1.1);
    }
    game::AdManager& ads() { return *game::AdManager::Instance; }
    bool AdvertOpen() { return engine::GameObject::Find("Advert") != nullptr; }
    std::string Pref(const char* key) { return prefs().GetString(key); }

    // The open rewarded advert, watched until its reward is earned and then closed.
    void WatchToTheEnd() {
        Seconds(2.1);
        Tap(kClose);
    }
    // The open rewarded advert, left half-way through.
    void LeaveEarly() {
        Seconds(1.0);
        Tap(kClose);
        Tap("Advert/LeaveQuestion/Dialog/CloseVideo");
    }

    engine::LocalAdvertProvider provider{Settings()};
};
