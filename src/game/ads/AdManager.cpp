/*
 * Holds one advert of each kind and links its events to the rest of the game through the
 * preference store. A request goes through Replace, which makes the advert, hooks its handlers and
 * loads it. For interstitial and rewarded adverts the loaded handler marks the kind's key ready,
 * and the show methods act only on that mark; the banner has no key and shows itself on loading.
 * The rewarded handlers also drive isPaused, which HandlePause watches, and start the payment.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LocalClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdvertConfig.h"
#include "game/profile/PrefKeys.h"

namespace game {
namespace {

const engine::AdvertRequest kRequest{{"Game"}};

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }
bool IsReady(std::string_view key) { return Store().GetString(key) == values::OK; }
int MinuteOfHour() { return engine::LocalClock::Now().minute; }

// Minutes from `from` to `to` on the clock's face, 0 to 59: an hour's wrap does not shorten
// the gap.
int MinutesSince(int from, int to) { return ((to - from) % 60 + 60) % 60; }

}  // namespace

engine::GameObject* CreateAdManager() {
    engine::GameObject* object = engine::GameObject::Create("AdManager");
    object->AddComponent<AdManager>();
    return object;
}

AdManager::~AdManager() {
    // A duplicate that removed itself is destroyed too, and must not unset the pointer to the real
    // manager.
    if (Instance == this) Instance = nullptr;
}

void AdManager::OnCreate() {
    if (Instance) {
        // Leaves before the keys below are touched, so a later scene's copy does not wipe the
        // readiness of adverts the first manager holds.
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    // Nothing is loaded when a run starts, whatever the last run left behind.
    Store().SetString(keys::RequestAds, "");
    Store().SetString(keys::RequestRewardAds, "");
    engine::Engine::Current().scenes().KeepAcrossScenes(gameObject());
}

// Interstitials measure their gap from here at first, so the start of the run counts like one just
// shown.
void AdManager::OnFirstFrame() { firstTime = curTime = MinuteOfHour(); }

void AdManager::OnApplicationPause(bool paused) { isPaused = paused; }

void AdManager::OnApplicationQuit() {
    Store().SetString(keys::RequestAds, "");
    Store().SetString(keys::RequestRewardAds, "");
}

void AdManager::Replace(std::unique_ptr<engine::Advert>& slot, engine::AdvertKind kind, engine::Advert::Events events,
                        bool load) {
    // Destroying the old advert unhooks its handlers.
    slot.reset();
    engine::AdvertProvider* provider = engine::AdvertProvider::Current();
    if (!provider) return;
    const AdvertConfig& config = GetAdvertConfig();
    switch (kind) {
        case engine::AdvertKind::Banner: slot = provider->CreateBanner(config.bannerUnit); break;
        case engine::AdvertKind::Interstitial: slot = provider->CreateInterstitial(config.interstitialUnit); break;
        case engine::AdvertKind::Rewarded: slot = provider->CreateRewarded(config.rewardedUnit); break;
    }
    // The handlers go in before Load, so that even an immediate answer finds them.
    slot->events = std::move(events);
    if (load) slot->Load(kRequest);
}

// ---- Banner ----

engine::Advert::Events AdManager::BannerEvents() {
    engine::Advert::Events events;
    events.loaded = [this] { ShowBannerAdObject(); };
    return events;
}

void AdManager::RequestBannerAd() { Replace(m_BannerView, engine::AdvertKind::Banner, BannerEvents()); }

void AdManager::DestroyBanner() {
    if (!m_BannerView) return;
    Replace(m_BannerView, engine::AdvertKind::Banner, BannerEvents(), false);
    // The slot can be empty here if the provider has gone; hiding checks for that.
    HideBannerAdObject();
}

void AdManager::ShowBannerAdObject() {
    if (m_BannerView) m_BannerView->Show();
}

void AdManager::HideBannerAdObject() {
    if (m_BannerView) m_BannerView->Hide();
}

// ---- Interstitial ----

engine::Advert::Events AdManager::InterstitialEvents() {
    engine::Advert::Events events;
    events.loaded = [] { Store().SetString(keys::RequestAds, values::OK); };
    events.failedToLoad = [](const std::string&) { Store().SetString(keys::RequestAds, ""); };
    events.closed = [this] { isPaused = false; };
    return events;
}

void AdManager::RequestInterstitialAd() {
    if (IsReady(keys::RequestAds)) return;
    Replace(m_InterstitialAd, engine::AdvertKind::Interstitial, InterstitialEvents());
}

void AdManager::ShowInterstitialAd() {
    curTime = MinuteOfHour();
    // The gap survives the turn of the hour: from minute 58 to minute 2, MinutesSince gives (-56 +
    // 60) % 60 = 4.
    if (!IsReady(keys::RequestAds) || MinutesSince(firstTime, curTime) < maxTime) return;
    if (m_InterstitialAd) m_InterstitialAd->Show();
    Store().SetString(keys::RequestAds, "");
    // Moves only when an interstitial was due, so refused asks do not lengthen the wait.
    firstTime = curTime;
}

// ---- Rewarded ----

engine::Advert::Events AdManager::RewardedEvents() {
    engine::Advert::Events events;
    events.loaded = [this] {
        Store().SetString(keys::RequestRewardAds, values::OK);
        isPaused = false;
    };
    events.failedToLoad = [this](const std::string&) {
        isPaused = false;
        Store().SetString(keys::RequestRewardAds, "");
    };
    // HandlePause keeps time at scale 0 for as long as this is true, so every way out of the
    // advert below has to set it back.
    events.opening = [this] { isPaused = true; };
    events.closed = [this] {
        isPaused = false;
        if (IsReady(keys::SuccessLoadAds)) Store().SetString(keys::SuccessLoadAds, "");
    };
    events.rewardEarned = [this] {
        // The pause has to end before the payment can come: HandleReward waits a game second, and
        // game time stands still at scale 0.
        isPaused = false;
        Store().SetString(keys::SuccessLoadAds, values::OK);
        StartTask(HandleReward());
    };
    return events;
}

void AdManager::RequestRewardAdNormal() {
    if (IsReady(keys::RequestRewardAds)) return;
    Replace(m_RewardBasedVideoAd, engine::AdvertKind::Rewarded, RewardedEvents());
}

// Unlike interstitials, rewarded adverts have no least gap; being ready is enough.
void AdManager::ShowRewardAdNormal() {
    if (!IsReady(keys::RequestRewardAds)) return;
    if (m_RewardBasedVideoAd) m_RewardBasedVideoAd->Show();
    Store().SetString(keys::RequestRewardAds, "");
}

}  // namespace game
