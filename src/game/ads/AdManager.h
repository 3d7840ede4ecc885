#pragma once

#include "engine/ads/Advert.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <memory>

namespace engine {
class GameObject;
}

namespace game {

// The game's one advert manager, from the first scene to the end of the run (a copy that
// comes with a later scene removes itself). It loads and shows a banner, an interstitial
// and a rewarded advert from the current provider, tells the rest of the game through the
// profile whether an interstitial ("RequestAds") or a rewarded advert ("RequestRewardAds")
// is ready, keeps interstitials a minute apart, and pays a rewarded advert watched to its
// end to whoever asked for it, by "VideoAdRewarded": the store's free gold (800), the doubled match reward or
// a character trial. Without a provider nothing ever loads, so nothing is ever shown.
//
// Split by concern: AdManager.cpp (life, requests, showing, the adverts' events),
// AdManagerRewards.cpp (the reward and the pause).
class AdManager : public engine::Component {
public:
    static inline AdManager* Instance = nullptr;

    int maxTime = 1;        // least gap between two interstitials, in minutes
    int firstTime = 0;      // minute of the hour of the last interstitial shown, or of the start
    int curTime = 0;        // minute of the hour, read when an interstitial is asked for
    bool isPaused = false;  // a rewarded advert is open, or the application is paused

    // The current adverts of each kind; empty until first requested.
    std::unique_ptr<engine::Advert> m_BannerView;
    std::unique_ptr<engine::Advert> m_InterstitialAd;
    std::unique_ptr<engine::Advert> m_RewardBasedVideoAd;

    ~AdManager() override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // A new banner in place of the old one; it shows once it has loaded (menu start).
    void RequestBannerAd();
    // The match plays without a banner: an empty one stands in, hidden, until the next
    // menu start asks for a new one.
    void DestroyBanner();
    void ShowBannerAdObject();
    void HideBannerAdObject();
    // Loads an interstitial unless one is ready.
    void RequestInterstitialAd();
    // Shows the ready interstitial, at most one per `maxTime` minutes of the clock.
    void ShowInterstitialAd();
    // Loads a rewarded advert unless one is ready.
    void RequestRewardAdNormal();
    // Shows the ready rewarded advert; the asker has written "VideoAdRewarded" first.
    void ShowRewardAdNormal();
    // Holds the game at time scale 0 while a rewarded advert is open.
    void StartPause();

private:
    // Unhooks and destroys the advert in `slot`, makes a new one of `kind` for its unit and
    // loads it; the slot stays empty without a provider.
    void Replace(std::unique_ptr<engine::Advert>& slot, engine::AdvertKind kind, engine::Advert::Events events,
                 bool load = true);
    engine::Advert::Events BannerEvents();
    engine::Advert::Events InterstitialEvents();
    engine::Advert::Events RewardedEvents();
    // One game second after the reward was earned, pays what "VideoAdRewarded" names.
    engine::Task HandleReward();
    void PayTrial();
    engine::Task HandlePause();
};

// The advert manager's object, for every scene that can be the first of a run.
engine::GameObject* CreateAdManager();

}  // namespace game
